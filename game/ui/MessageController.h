// Hosts the message boxes: at most one at a time, a copy of the template of the kind asked for,
// shown over the dimming overlay with the notification sound and haptic, its buttons routed to
// the caller's callbacks. A waiting box (spinner) gives up after 20 seconds with a no-response box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/core/Instance.h"
#include "game/ui/MessageBoxType.h"

namespace engine {
class RectTransform;
}

namespace Brisvan {

class MessageDialog;
class Overlay;

// A box template and its kind, readable without building it.
struct MessageTemplate {
    MessageBoxType Type = MessageBoxType::Single;
    engine::TemplateRef prefab; // its root carries the MessageDialog
};

class MessageController : public engine::Component,
                          public SingleInstance<MessageController, Lifetime::KeptAlive> {
public:
    using Callback = std::function<void()>;
    static constexpr double kSpinnerTimeout = 20.0; // seconds
    static constexpr const char* kNoResponseKey = "Comment_NoResponse";

    // Scene data.
    engine::Handle<engine::RectTransform> window;      // where box copies are placed
    engine::Handle<engine::RectTransform> paddingArea; // may be absent
    std::vector<MessageTemplate> templates;

    engine::Handle<MessageDialog> CurrentMessage;
    Callback noresponseCallback;
    engine::Handle<Overlay> overlay; // found by Init

    // Finds the overlay among the children; once, at the end of start-up.
    void Init();
    // Replaces any current box. `message` is already localised; callback1 belongs to the first
    // button, callback2 to the second, noresponsecallback to a spinner's time-out.
    void ShowMessage(MessageBoxType type, std::string message, Callback callback1 = nullptr,
                     Callback callback2 = nullptr, Callback noresponsecallback = nullptr);
    // Closes the current box (doneCallback runs when it has shrunk away, never without a box)
    // and fades the overlay out.
    void CloseMessage(Callback doneCallback = nullptr);
    bool IsMessageOn() const { return static_cast<bool>(CurrentMessage); }
    engine::TemplateRef GetMessageTemplate(MessageBoxType type) const;

    // The time-out: closes whatever box is current, then shows the no-response box.
    void StopSpinnerSchedule();
    // Disarms every pending time-out; closing or replacing a spinner does not.
    void CancelSpinnerSchedule();

private:
    std::vector<engine::CallId> spinnerCalls_;
};

} // namespace Brisvan
