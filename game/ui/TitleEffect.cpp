/*
 * Grows the images on and below this object from nothing in staggered waves. Each wave collects
 * the images afresh, so the list follows what is enabled at that time. repeat_ holds the pending
 * call, and 0 means that a press may start the waves again.
 */
#include "game/ui/TitleEffect.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace Brisvan {

void TitleEffect::Init() {
    imgs.clear();
    for (engine::Image* image : GetObject().GetComponentsInChildren<engine::Image>()) {
        if (!image->Enabled()) continue;
        imgs.push_back(engine::HandleTo(image));
        engine::StopAnimations(image->GetTransform());
        image->GetTransform().localScale = {0, 0, 0};
    }
}

void TitleEffect::ShowEffect() {
    for (std::size_t i = 0; i < imgs.size(); ++i) {
        engine::Image* image = imgs[i].Get();
        if (!image) continue;
        engine::StopAnimations(image->GetTransform());
        engine::ScaleTo(image->GetTransform(), {1, 1, 1}, kGrowSeconds)
            .SetDelay(static_cast<float>(i) * kStaggerSeconds)
            .SetEase(engine::Ease::Linear);
    }
}

void TitleEffect::RepeatEffect() {
    Init();
    ShowEffect();
}

void TitleEffect::Show() {
    if (repeat_) CancelInvoke(repeat_);
    repeat_ = 0;
    shown_ = true;
    NextWave(kWaves);
}

void TitleEffect::NextWave(int left) {
    RepeatEffect();
    // Show passes 2: the first wave runs now and books the second, which arrives with left at 1
    // and books nothing.
    repeat_ = left > 1 ? Invoke(kRepeatSeconds, [this, left] { NextWave(left - 1); }) : 0;
}

void TitleEffect::Update() {
    if (shown_ && Resting() && GetRuntime().GetInput().AnyPressBegan()) Show();
}

} // namespace Brisvan
