// The page's input for the engine: fingers as touches (the mobile path) and, where the browser has
// a mouse, the mouse, with positions moved from the canvas's CSS pixels into the game's view; and
// the keys the game reads, as on the desktop. Touches are taken with preventDefault, so the browser neither
// scrolls, zooms nor sends the same tap again as mouse events.
#pragma once

#include <emscripten/html5.h>

#include <map>

#include "engine/input/Input.h"
#include "platform/common/ViewFit.h"

namespace platform {

class WebInput {
public:
    // Listens on the canvas (a CSS selector) until destroyed; events go to `input`.
    WebInput(const char* canvas, engine::Input& input);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void SetGeometry(const WindowGeometry& geometry) { geometry_ = geometry; }

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    engine::Vec2 ToScreen(long cssX, long cssY) const;
    // Small, stable finger numbers (the browser's identifiers grow without end), freed on release.
    int FingerNumber(long identifier, bool release);

    const char* canvas_;
    engine::Input& input_;
    WindowGeometry geometry_;
    std::map<long, int> fingers_;
    bool mouseDown_ = false;
};

} // namespace platform
