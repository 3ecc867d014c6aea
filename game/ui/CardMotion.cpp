/*
 * Scales a card and fades its backdrop side by side, either of which may be null. On the way out
 * the backdrop's fade, not the card's shrink, decides when the panel is destroyed.
 */
#include "game/ui/CardMotion.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Runtime.h"

namespace Brisvan {

void PopCardIn(engine::RectTransform* card, engine::Image* backdrop, float backdropAlpha, float seconds) {
    if (card) engine::ScaleTo(card->GetTransform(), {1, 1, 1}, seconds).SetEase(engine::Ease::OutBack);
    if (backdrop) engine::FadeTo(*backdrop, backdropAlpha, seconds);
}

void PopCardOut(engine::Object& root, engine::RectTransform* card, engine::Image* backdrop, float seconds) {
    engine::Handle<engine::Object> handle = root.GetHandle();
    // Holds a handle, not the reference, because the panel may already be gone when the fade ends.
    auto destroy = [handle] {
        if (engine::Object* o = handle.Get()) o->GetRuntime().Destroy(o);
    };
    if (card) {
        // Ends a grow still running, which would otherwise write the same scale as the shrink.
        engine::StopAnimations(card->GetTransform());
        engine::ScaleTo(card->GetTransform(), {0, 0, 1}, seconds).SetEase(engine::Ease::InBack);
    }
    if (!backdrop) return destroy();
    engine::StopAnimations(*backdrop);
    engine::FadeTo(*backdrop, 0, seconds).OnComplete(destroy);
}

} // namespace Brisvan
