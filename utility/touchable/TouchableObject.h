// Turns the host's pointer into five phase callbacks for one pointer: the first finger on a
// phone, the left mouse button elsewhere. It remembers whether a press is in progress and where
// the pointer was last, and finds the selectable object under a screen position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvik::Touchable {

class SelectObject;

class TouchableObject : public engine::Component {
public:
    // The selectable object under a screen position (pixels), through the 2D point query.
    Orvik::Touchable::SelectObject* SelectObject(engine::Vec2 pos) const;
    // Whether the pointer is over a UI element that catches touches.
    bool IsUIClicked() const;

protected:
    void Awake() override;
    void Update() override;

    virtual void OnTouchBegan(engine::Vec2 touchPos);
    virtual void OnTouchMoved(engine::Vec2 touchPos);
    virtual void OnTouchEnded(engine::Vec2 touchPos);
    virtual void OnTouchStationary(engine::Vec2 touchPos);
    virtual void OnTouchCanceled(engine::Vec2 touchPos);

    bool IsDragging() const { return isDragging_; }
    engine::Vec2 PrevTouchPos() const { return prevTouchPos_; }

private:
    void PollTouch();
    void PollMouse();

    bool isDragging_ = false;
    engine::Vec2 prevTouchPos_{0, 0};
};

} // namespace Orvik::Touchable
