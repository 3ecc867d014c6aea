/*
 * Polls the pointer once per update and turns its state into the phase callbacks that subclasses
 * override. Touch phases are passed on directly, while mouse phases are worked out from the button
 * state, the drag flag and the last position. The base callbacks maintain that flag and position,
 * both private, so an override has to call its base version or the mouse path loses track of the
 * press. Picking is separate: subclasses ask for the selectable under a position when they need
 * it.
 */
#include "utility/touchable/TouchableObject.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/Physics2D.h"
#include "engine/services/Platform.h"
#include "engine/ui/EventSystem.h"
#include "utility/touchable/SelectObject.h"

namespace Orvik::Touchable {

using engine::TouchPhase;
using engine::Vec2;

void TouchableObject::Awake() {
    isDragging_ = false;
    prevTouchPos_ = {0, 0};
}

void TouchableObject::Update() {
    if (GetRuntime().GetServices().Platform().IsMobile())
        PollTouch();
    else
        PollMouse();
}

void TouchableObject::PollTouch() {
    const engine::Input& input = GetRuntime().GetInput();
    if (input.TouchCount() == 0) return;
    const engine::Touch& touch = input.GetTouch(0); // further fingers are ignored
    switch (touch.phase) {
    case TouchPhase::Began: OnTouchBegan(touch.position); break;
    case TouchPhase::Moved: OnTouchMoved(touch.position); break;
    case TouchPhase::Stationary: OnTouchStationary(touch.position); break;
    case TouchPhase::Ended: OnTouchEnded(touch.position); break;
    case TouchPhase::Canceled: OnTouchCanceled(touch.position); break;
    }
}

void TouchableObject::PollMouse() {
    const engine::Input& input = GetRuntime().GetInput();
    const Vec2 pos = input.MousePosition();
    // The release is tested first, so a press and release seen in one frame with no press in
    // progress give no callback.
    if (input.GetMouseButtonUp(0)) {
        if (isDragging_) OnTouchEnded(pos);
    } else if (input.GetMouseButtonDown(0)) {
        if (!isDragging_) OnTouchBegan(pos);
    } else if (input.GetMouseButton(0) && isDragging_) {
        // Compares with the position stored by the last Began or Moved callback, so a held button
        // reports Moved only in frames where the pointer changed place.
        if (pos.x != prevTouchPos_.x || pos.y != prevTouchPos_.y)
            OnTouchMoved(pos);
        else
            OnTouchStationary(pos);
    }
}

void TouchableObject::OnTouchBegan(Vec2 touchPos) {
    prevTouchPos_ = touchPos;
    isDragging_ = true;
}

void TouchableObject::OnTouchMoved(Vec2 touchPos) { prevTouchPos_ = touchPos; }

void TouchableObject::OnTouchEnded(Vec2) {
    isDragging_ = false;
    // An override that needs the last position must read PrevTouchPos() before calling this base
    // version.
    prevTouchPos_ = {0, 0};
}

void TouchableObject::OnTouchStationary(Vec2) {}

// The call is virtual, so a cancelled touch also runs a subclass's OnTouchEnded.
void TouchableObject::OnTouchCanceled(Vec2 touchPos) { OnTouchEnded(touchPos); }

Orvik::Touchable::SelectObject* TouchableObject::SelectObject(Vec2 pos) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr; // nothing to pick without a camera
    const engine::Vec3 world = camera->ScreenToWorldPoint({pos.x, pos.y, 0});
    for (engine::BoxCollider2D* hit : engine::Physics2D::OverlapPointAll(GetRuntime(), world.XY())) {
        if (!hit) continue;
        // Colliders without a selectable component are passed over, and the first match in the
        // query's order wins.
        if (auto* selectable = hit->GetObject().GetComponent<Orvik::Touchable::SelectObject>()) return selectable;
    }
    return nullptr;
}

bool TouchableObject::IsUIClicked() const { return GetRuntime().GetEventSystem().IsPointerOverUI(); }

} // namespace Orvik::Touchable
