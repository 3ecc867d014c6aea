/*
 * Scales one celebration piece between nothing and full size, by tween or at once.
 */
#include "game/board/ClearElement.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"

namespace Brisvan {

void ClearElement::Show(float delay) {
    engine::StopAnimations(GetTransform());
    engine::ScaleTo(GetTransform(), {1, 1, 1}, 3).SetDelay(delay);
}

void ClearElement::Hide(bool init) {
    engine::StopAnimations(GetTransform()); // the last call wins
    // The tween is already stopped here, so it cannot overwrite the zero scale.
    if (init)
        GetTransform().localScale = {0, 0, 0};
    else
        engine::ScaleTo(GetTransform(), {0, 0, 0}, 0.5f);
}

} // namespace Brisvan
