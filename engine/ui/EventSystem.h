// Routes the pointer to the UI: the hit test, and button presses and clicks. It follows one
// pointer: the first touch while the input has touches or a touch press is in progress, the
// mouse otherwise. It keeps no raw pointer across frames, only a weak handle to the pressed button.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Graphic;
class Object;
class Runtime;

class EventSystem {
public:
    // Runs in the input step of each frame, after the input state is read: finishes the press in
    // progress (a click on release over the same button) and starts a new one.
    void Process(Runtime& runtime);

    // Every element under a screen point (pixels, lower-left origin) that catches touches, topmost
    // first. An element catches touches when it carries an active, enabled Graphic with
    // `raycastTarget` on, whatever its alpha, and a RectTransform containing the point, under an
    // enabled Canvas. Canvases with a higher `sortingOrder` come first (equal orders: the one later
    // in the hierarchy first); inside a canvas, elements drawn later (later in hierarchy order,
    // depth first; later components of one object) come first. Each element belongs to its
    // nearest canvas. The pointers are valid for the current frame only.
    static std::vector<Graphic*> RaycastAll(const Runtime& runtime, Vec2 screen);
    // The button a press on `element` goes to: the first Button on it or up its ancestors that is
    // interactable, active and enabled; nullptr when there is none.
    static Button* ButtonFor(const Object& element);

    // Whether the pointer is over an element that catches touches, tested now. False before the
    // first frame, and in touch mode while no finger is down.
    bool IsPointerOverUI() const;

    // The pointer as of this frame's input step.
    bool IsTouchPointer() const { return touch_; }
    bool HasPointer() const { return hasPointer_; }
    Vec2 PointerPosition() const { return position_; }
    bool PointerPressedThisFrame() const { return pressedThisFrame_; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
    bool PointerHeld() const { return held_; }
    // The button of the press in progress, if it is still alive and pressed.
    Button* PressedButton() const;

private:
    void ReadPointer(Runtime& runtime);
    void Press(Runtime& runtime);
    void Release(Runtime& runtime);
    void CancelPress();

    const Runtime* runtime_ = nullptr; // the owner; set by Process
    bool touch_ = false;
    bool hasPointer_ = false;
    Vec2 position_;
    int finger_ = 0;
    bool pressedThisFrame_ = false, releasedThisFrame_ = false, canceledThisFrame_ = false;
    bool held_ = false;

    // The press in progress.
    bool pressing_ = false;
    bool pressByTouch_ = false;
    int pressFinger_ = 0;
    Handle<Button> pressed_;
};

} // namespace engine
