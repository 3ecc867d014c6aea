/*
 * Fades one text and the images under it in and out. Init finds the text and switches the object
 * off; Show switches it on and fades to alpha 1, and Hide either switches it off or fades to 0.
 * Both do nothing while Comment is empty, which lets FadeTo dereference it unchecked.
 */
#include "game/screens/TutorialElement.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Brisvan {

void TutorialElement::Init() {
    Comment = engine::HandleTo(GetComponent<engine::Text>());
    Hide(true, 0);
}

void TutorialElement::FadeTo(float alpha, float delay, std::function<void()> done) {
    engine::Text* text = Comment.Get();
    auto tween = engine::FadeTo(*text, alpha, kFadeSeconds).SetDelay(delay);
    if (done) tween.OnComplete(std::move(done));
    // The page's picture fades with its text.
    for (engine::Image* picture : GetObject().GetComponentsInChildren<engine::Image>(true))
        engine::FadeTo(*picture, alpha, kFadeSeconds).SetDelay(delay);
}

bool TutorialElement::IsShowing() const {
    // A faded-out element stays active at alpha 0, so the object and the alpha are both tested.
    const engine::Text* text = Comment.Get();
    return text && GetObject().ActiveInHierarchy() && text->color.a > 0;
}

void TutorialElement::Show(float delay) {
    if (!Comment) return;
    GetObject().SetActive(true);
    // A greeting takes itself away: 0.3 s in, 2 s held, 0.3 s out. The handle covers an element
    // destroyed before the fade ends.
    FadeTo(1, delay,
           IsClear ? std::function<void()>([self = engine::HandleTo(this)] {
               if (TutorialElement* e = self.Get()) e->Hide(false, 2);
           })
                   : nullptr);
}

void TutorialElement::Hide(bool init, float delay) {
    if (!Comment) return;
    if (init)
        GetObject().SetActive(false);
    else
        FadeTo(0, delay, nullptr);
}

} // namespace Brisvan
