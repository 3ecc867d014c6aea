// The options dialog, shared by the title and the play screen and kept alive across scene loads:
// the four switches, the leaderboard, feedback, sharing, other apps, retry, exit, and restoring
// progress from the leaderboard.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Instance.h"

namespace Brisvan {

class Overlay;
class ToggleButton;

class OptionController : public engine::Component,
                         public SingleInstance<OptionController, Lifetime::KeptAlive> {
public:
    using Callback = std::function<void()>;
    // The toast after a share that went to the clipboard, or that nothing could take.
    static constexpr const char* kShareCopiedKey = "Toast_ShareCopied";
    static constexpr const char* kShareFailedKey = "Toast_ShareFailed";

    engine::Handle<engine::RectTransform> window;
    engine::Handle<engine::RectTransform> dialog;
    engine::Handle<ToggleButton> bgm, sfx, vib, dark;
    std::vector<engine::Handle<engine::Object>> playOnlyArea;
    std::vector<engine::Handle<engine::Object>> mainOnlyArea;
    engine::Handle<Overlay> overlay; // found among the children by Init
    bool IsOpen = false;

    void Init();
    void Open(Callback donecallback);
    void Close(Callback doneCallback, bool isInit);
    void Close() { Close(nullptr, false); }
    void UpdatePlayOnlyElements();
    void UpdateMainOnlyElements();

    void ToggleMusic();
    void ToggleAudio();
    void ToggleVibration();
    void ToggleDarkMode();

    void ShowLeaderboard();
    void Feedback();
    // The developer's other apps: a box asks first, its confirm opens the store's page. The title's
    // and the play screen's more buttons come here too.
    void Moreapps();
    void Share();
    // Hands a text to the share sheet (or the clipboard, with a notice), as Share does its own.
    void ShareMessage(const std::string& text);
    void RetryLevel();
    void ExitToMainMenu();
    void RestoreCloud();

    // The feedback mail link, as Feedback opens it on a phone.
    static std::string FeedbackMail(const std::string& address, const std::string& title,
                                    const std::string& model, const std::string& os);
    // The shared text: the localised text with every "[0]" replaced by the title, a line feed, the link.
    static std::string ShareText(std::string text, const std::string& title, const std::string& link);

private:
    void Confirm(const char* key, Callback onConfirm);
    void Restore(int remote);
};

} // namespace Brisvan
