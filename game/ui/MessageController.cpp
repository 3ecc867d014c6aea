/*
 * ShowMessage closes the current box, copies a template, hands the text and button callbacks to
 * the copy's dialog and keeps a handle to it. A click comes back from the dialog through
 * CloseMessage, which drops that handle at once and leaves the dialog to shrink and destroy
 * itself. A spinner also arms a timed call that closes the box and chains the no-response box to
 * it. Until Init has found the overlay, boxes come and go without dimming.
 */
#include "game/ui/MessageController.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/Overlay.h"

namespace Brisvan {

void MessageController::Init() {
    overlay = engine::HandleTo(GetObject().GetComponentInChildren<Overlay>());
    if (engine::RectTransform* area = paddingArea.Get()) area->anchoredPosition = {0, 0};
}

engine::TemplateRef MessageController::GetMessageTemplate(MessageBoxType type) const {
    for (const MessageTemplate& t : templates)
        if (t.Type == type) return t.prefab;
    return nullptr;
}

void MessageController::ShowMessage(MessageBoxType type, std::string message, Callback callback1,
                                    Callback callback2, Callback noresponsecallback) {
    // Comes before the template lookup, so the old box goes even when no template matches and no
    // new one appears.
    if (CurrentMessage) CloseMessage(nullptr);

    const engine::TemplateRef prefab = GetMessageTemplate(type);
    if (!prefab) return;
    engine::Object* parent = window ? &window->GetObject() : &GetObject();
    engine::Object* copy = GetRuntime().Instantiate(*prefab, parent);
    MessageDialog* dialog = copy ? copy->GetComponent<MessageDialog>() : nullptr;
    if (!dialog) {
        engine::Log::Error("MessageController: template '" + prefab->name + "' has no MessageDialog");
        if (copy) GetRuntime().Destroy(copy);
        return;
    }
    copy->transform.localPosition = {0, 0, 0};
    if (auto* r = copy->GetComponent<engine::RectTransform>()) r->anchoredPosition = {0, 0};

    // Init must precede Show: it takes the rect that Show animates and sets the scale to 0 that
    // the box grows from.
    dialog->Init(std::move(message), std::move(callback1), std::move(callback2));
    dialog->Show();
    CurrentMessage = engine::HandleTo(dialog);

    if (type == MessageBoxType::Spinner) {
        noresponseCallback = std::move(noresponsecallback);
        // The timed call needs its own id, known only once Invoke has returned, so both share this
        // cell.
        auto id = std::make_shared<engine::CallId>(0);
        *id = Invoke(kSpinnerTimeout, [this, id] {
            // A call that has fired is taken off the list, which then holds just those still
            // pending.
            std::erase(spinnerCalls_, *id);
            StopSpinnerSchedule();
        });
        spinnerCalls_.push_back(*id);
    }

    // Also stops a fade-out begun by the close above, so the dimming stays up between boxes.
    if (Overlay* o = overlay.Get()) o->Show(nullptr);

    WithInstance<AudioManager>([](AudioManager& audio) { audio.PlayAudio(AudioSourceClip::Notification); });
    WithInstance<HapticManager>([](HapticManager& haptics) { haptics.PlayHaptic(HapticType::UIPOPUP); });
}

void MessageController::CloseMessage(Callback doneCallback) {
    if (MessageDialog* current = CurrentMessage.Get()) current->Hide(false, std::move(doneCallback));
    // Cleared now, not when the shrink ends, so IsMessageOn is false at once and further clicks on
    // the closing box are ignored.
    CurrentMessage.Reset();
    if (Overlay* o = overlay.Get()) o->Hide(false, nullptr);
}

void MessageController::StopSpinnerSchedule() {
    // The no-response box waits until the old one has shrunk away; with no box current, it is not
    // shown at all. The handle covers a controller destroyed in the meantime.
    CloseMessage([self = engine::HandleTo(this)] {
        MessageController* controller = self.Get();
        if (!controller) return;
        std::string text = controller->GetRuntime().GetServices().Text(kNoResponseKey);
        // A Single box leaves noresponseCallback untouched in ShowMessage, so the spinner's
        // callback is still there when this button is clicked.
        controller->ShowMessage(MessageBoxType::Single, std::move(text), [self] {
            MessageController* c = self.Get();
            if (!c) return;
            // Taken out before it runs, so a callback that arms a new spinner keeps its own.
            Callback callback = std::move(c->noresponseCallback);
            c->noresponseCallback = nullptr;
            if (callback) callback();
        });
    });
}

void MessageController::CancelSpinnerSchedule() {
    for (engine::CallId id : spinnerCalls_)
        CancelInvoke(id);
    spinnerCalls_.clear();
}

} // namespace Brisvan
