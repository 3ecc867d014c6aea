/*
 * Fades a text and the pictures under it together over 0.3 s. Init has to find the text first,
 * since Show and Hide do nothing without it. An instant Hide deactivates the object, while a faded
 * one leaves it active at alpha 0.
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
    auto tween = engine::FadeTo(*text, alpha, 0.3f).SetDelay(delay);
    // Only the text's fade carries the callback, so it runs once however many pictures there are.
    if (done) tween.OnComplete(std::move(done));
    // The page's picture fades with its text.
    for (engine::Image* picture : GetObject().GetComponentsInChildren<engine::Image>(true))
        engine::FadeTo(*picture, alpha, 0.3f).SetDelay(delay);
}

void TutorialElement::Show() {
    if (!Comment) return;
    GetObject().SetActive(true);
    // The greeting removes itself: 0.3 s in, 2 s held, 0.3 s out, about 2.6 s in all.
    FadeTo(1, 0, IsClear ? std::function<void()>([self = engine::HandleTo(this)] {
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
