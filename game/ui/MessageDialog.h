// One message box, a copy of a box template: its text, up to two buttons wired to the caller's
// callbacks, and its grow and shrink animations. It destroys itself when it has shrunk away.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/MessageBoxType.h"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace Brisvan {

class MessageDialog : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float kShowDelay = 0.15f, kShowSeconds = 0.2f, kHideSeconds = 0.2f;

    // Template data; any of the three may be absent.
    MessageBoxType Type = MessageBoxType::Single;
    engine::Handle<engine::Text> comment;
    engine::Handle<engine::Button> button1; // the action the player is asked to confirm
    engine::Handle<engine::Button> button2;

    engine::Handle<engine::RectTransform> rect; // taken by Init
    Callback exeCallback1;
    Callback exeCallback2;

    // Sets the text and callbacks, wires the buttons and starts the box at scale 0.
    void Init(std::string message, Callback callback1, Callback callback2);
    // Grows to full size after a short wait (out-back).
    void Show();
    // `init`: scale 0 at once. Otherwise shrinks (in-back), then HideDone(doneCallback).
    void Hide(bool init, Callback doneCallback);
    // Runs the callback, then destroys the box.
    void HideDone(const Callback& callback);
    void UpdateMessage(std::string msg);

    // Closes the box, then runs the button's callback in the same frame. A box that is no longer
    // the current one (a second click while it shrinks) ignores the click.
    void PerformClick1();
    void PerformClick2();

private:
    void PerformClick(const Callback& callback);
};

} // namespace Brisvan
