#include "content/ui/PressScale.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace Brisvan {

void PressScale::Update() {
    const engine::Button* b = button.Get();
    const bool pressed = b && b->IsPressed();
    if (pressed == pressed_) return;
    pressed_ = pressed;
    const float s = pressed ? kPressedScale : 1.0f;
    engine::StopAnimations(GetTransform());
    engine::ScaleTo(GetTransform(), {s, s, 1}, kSeconds);
}

void PressScale::OnDisable() {
    // A press that ends while hidden must not leave the body shrunk.
    pressed_ = false;
    engine::StopAnimations(GetTransform());
    GetTransform().localScale = {1, 1, 1};
}

} // namespace Brisvan
