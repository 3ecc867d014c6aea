#include "content/ui/SpinnerRing.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"

namespace Brisvan {

void SpinnerRing::OnEnable() {
    Turn();
}

void SpinnerRing::OnDisable() {
    engine::StopAnimations(GetTransform());
}

void SpinnerRing::Turn() {
    engine::RotateBy(GetTransform(), {0, 0, -360}, secondsPerTurn)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::HandleTo(this)] {
            if (!self || !self->IsActiveAndEnabled()) return;
            // Whole turns dropped, so the angle stays small however long the box waits.
            auto& angles = self->GetTransform().localEulerAngles;
            angles.z = std::fmod(angles.z, 360.0f);
            self->Turn();
        });
}

} // namespace Brisvan
