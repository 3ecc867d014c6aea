/*
 * Runs one box from Init, which wires it and sets it to scale 0, through Show to a click. The
 * click goes to the controller's CloseMessage, which calls Hide, and the end of the shrink leads
 * to HideDone and destruction. Without a RectTransform, Show and Hide return without doing
 * anything.
 */
#include "game/ui/MessageDialog.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageController.h"

namespace Brisvan {

void MessageDialog::Init(std::string message, Callback callback1, Callback callback2) {
    rect = engine::HandleTo(GetComponent<engine::RectTransform>());
    UpdateMessage(std::move(message));
    exeCallback1 = std::move(callback1);
    exeCallback2 = std::move(callback2);
    // Added after whatever the template's buttons already do (their click sound).
    const auto self = engine::HandleTo(this);
    if (button1)
        button1->AddListener([self] {
            if (self) self->PerformClick1();
        });
    if (button2)
        button2->AddListener([self] {
            if (self) self->PerformClick2();
        });
    // Has to follow the taking of rect above, since Hide returns early without it.
    Hide(true, nullptr);
}

void MessageDialog::Show() {
    engine::RectTransform* r = rect.Get();
    if (!r) return;
    engine::StopAnimations(*r);
    engine::ScaleTo(r->GetTransform(), {1, 1, 1}, kShowSeconds)
        .SetDelay(kShowDelay)
        .SetEase(engine::Ease::OutBack);
}

void MessageDialog::Hide(bool init, Callback doneCallback) {
    engine::RectTransform* r = rect.Get();
    if (!r) return;
    if (init) {
        r->GetTransform().localScale = {0, 0, 0};
        return;
    }
    // Stops a grow that is still waiting or running, so a box closed early does not swell again
    // while it shrinks.
    engine::StopAnimations(*r);
    engine::ScaleTo(r->GetTransform(), {0, 0, 0}, kHideSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = engine::HandleTo(this), done = std::move(doneCallback)] {
            // If the box is destroyed before the shrink ends, the done callback does not run.
            if (self) self->HideDone(done);
        });
}

void MessageDialog::HideDone(const Callback& callback) {
    // When the close came from the controller, it has already let go of this box, so the callback
    // can show a new one without closing this one again.
    if (callback) callback();
    GetRuntime().Destroy(&GetObject());
}

void MessageDialog::UpdateMessage(std::string msg) {
    if (engine::Text* text = comment.Get()) text->text = std::move(msg);
}

void MessageDialog::PerformClick1() {
    PerformClick(exeCallback1);
}
void MessageDialog::PerformClick2() {
    PerformClick(exeCallback2);
}

void MessageDialog::PerformClick(const Callback& callback) {
    MessageController* controller = MessageController::Instance();
    if (!controller || controller->CurrentMessage.Get() != this) return;
    // A copy: the callback may show another box or otherwise outlive this call's view of it.
    const Callback run = callback;
    // Closing comes before the callback: the other way round, a box shown by the callback would be
    // the current one and be closed at once.
    controller->CloseMessage(nullptr);
    if (run) run();
}

} // namespace Brisvan
