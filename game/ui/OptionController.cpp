/*
 * Runs the options dialog and the actions its buttons start. Init finds the overlay that Open and
 * Close work with, so it has to come first. Opening shows the overlay before the panel grows;
 * closing shrinks the panel before the overlay fades, and the caller's callback is passed along to
 * the end of that chain. Retry, exit and the cloud restore ask through a message box first, then
 * close the dialog and finish their work from the close callback.
 */
#include "game/ui/OptionController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "game/ads/AdManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/GameServiceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSequence.h"
#include "game/screens/MainController.h"
#include "game/screens/PlayController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/MessageController.h"
#include "game/ui/Overlay.h"
#include "game/ui/Toast.h"
#include "game/ui/ToggleButton.h"
#include "utility/common/Common.h"

namespace Brisvan {
namespace {

std::string Text(const engine::Runtime& rt, const char* key) {
    return rt.GetServices().Text(key);
}

// Shows or hides an area; a shown one takes the current theme, which may have changed while it was hidden.
void ShowArea(const std::vector<engine::Handle<engine::Object>>& area, bool shown) {
    for (const auto& handle : area) {
        engine::Object* o = handle.Get();
        if (!o) continue;
        o->SetActive(shown);
        // An object switched on under an inactive parent is still hidden, so it is skipped just
        // like one switched off.
        if (!o->ActiveInHierarchy()) continue;
        for (ImageColor* c : o->GetComponentsInChildren<ImageColor>())
            if (c->IsActiveAndEnabled()) c->OnUpdateTheme();
        for (TextColor* c : o->GetComponentsInChildren<TextColor>())
            if (c->IsActiveAndEnabled()) c->OnUpdateTheme();
    }
}

} // namespace

void OptionController::Init() {
    overlay = engine::HandleTo(GetObject().GetComponentInChildren<Overlay>(true));
    OptionManager* options = OptionManager::Instance();
    if (options) {
        if (ToggleButton* t = bgm.Get()) t->Init(options->IsMusicOn());
        if (ToggleButton* t = sfx.Get()) t->Init(options->IsSoundOn());
        if (ToggleButton* t = vib.Get()) t->Init(options->IsHapticOn());
        if (ToggleButton* t = dark.Get()) t->Init(options->IsDarkModeOn());
    }
    // The initial close sets the panel to scale 0 at once, with no animation, callback or overlay
    // fade, so the first Open has a hidden panel to grow.
    Close(nullptr, true);
    if (engine::RectTransform* w = window.Get()) w->anchoredPosition = {0, 0};
}

void OptionController::Open(Callback donecallback) {
    Overlay* dim = overlay.Get();
    if (!dim) return;
    // The overlay calls back later, when the controller may be gone, so the lambda holds a handle
    // instead of a bare pointer. If the handle is empty by then, donecallback is not run either.
    dim->Show([self = engine::HandleTo(this), donecallback = std::move(donecallback)] {
        OptionController* c = self.Get();
        if (!c) return;
        if (engine::RectTransform* panel = c->dialog.Get()) {
            // A shrink from an earlier Close may still be running and would pull the scale towards
            // 0 against this growth.
            engine::StopAnimations(panel->GetTransform());
            engine::ScaleTo(panel->GetTransform(), {1, 1, 1}, 0.2f)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([donecallback] {
                    if (donecallback) donecallback();
                });
        }
        // The dialog outlives scene loads, so the screen beneath may differ from last time; both
        // areas are chosen again at each opening.
        c->UpdatePlayOnlyElements();
        c->UpdateMainOnlyElements();
        // Turns true only when the overlay calls back, not when Open is called, whereas Close
        // clears it straight away without waiting for its animation.
        c->IsOpen = true;
        WithInstance<HapticManager>([](HapticManager& h) { h.PlayHaptic(HapticType::UIPOPUP); });
        WithInstance<AudioManager>([](AudioManager& a) { a.PlayAudio(AudioSourceClip::Notification); });
    });
}

// Shrink, overlay fade and doneCallback follow one another, each started from the end of the one
// before, so a caller's follow-up begins once the dimming is gone. With isInit set, doneCallback
// is not run.
void OptionController::Close(Callback doneCallback, bool isInit) {
    if (engine::RectTransform* panel = dialog.Get()) {
        if (isInit) {
            panel->GetTransform().localScale = {0, 0, 0};
        } else {
            engine::StopAnimations(panel->GetTransform());
            engine::ScaleTo(panel->GetTransform(), {0, 0, 0}, 0.2f)
                .SetEase(engine::Ease::InBack)
                .OnComplete([self = engine::HandleTo(this), doneCallback = std::move(doneCallback)] {
                    OptionController* c = self.Get();
                    if (!c) return;
                    if (Overlay* dim = c->overlay.Get()) dim->Hide(false, doneCallback);
                });
        }
    }
    IsOpen = false;
    WithInstance<AdManager>([](AdManager& ads) { ads.HideBanner("Default"); });
}

// The live controller instance tells which screen is up: a PlayController means the play screen, a
// MainController the title.
void OptionController::UpdatePlayOnlyElements() {
    ShowArea(playOnlyArea, PlayController::Instance() != nullptr);
}
void OptionController::UpdateMainOnlyElements() {
    ShowArea(mainOnlyArea, MainController::Instance() != nullptr);
}

namespace {
// Flips a switch and writes its new state to the option it stands for.
template <class Set> void Flip(ToggleButton* toggle, Set set) {
    // Without a toggle the option is left as it was. Otherwise the switch's own state is flipped
    // first, and both its picture and the option are set from it, which keeps the two in step.
    if (!toggle) return;
    toggle->IsOn = !toggle->IsOn;
    toggle->UpdateState(toggle->IsOn, false);
    WithInstance<OptionManager>([&](OptionManager& options) { set(options, toggle->IsOn); });
}
} // namespace

void OptionController::ToggleMusic() {
    Flip(bgm.Get(), [](OptionManager& o, bool on) { o.SetMusicOn(on); });
}
void OptionController::ToggleAudio() {
    Flip(sfx.Get(), [](OptionManager& o, bool on) { o.SetSoundOn(on); });
}
void OptionController::ToggleVibration() {
    Flip(vib.Get(), [](OptionManager& o, bool on) { o.SetHapticOn(on); });
}
void OptionController::ToggleDarkMode() {
    Flip(dark.Get(), [](OptionManager& o, bool on) { o.SetDarkModeOn(on); });
}

void OptionController::ShowLeaderboard() {
    WithInstance<GameServiceManager>([](GameServiceManager& g) { g.ShowAllLeaderboard(); });
}

// Subject and body hold spaces, brackets and line feeds, so both are escaped; the address goes in
// as given. A title "Abc" makes the subject "[Abc] Feedback" before escaping, and the four line
// feeds put blank lines above the device line.
std::string OptionController::FeedbackMail(const std::string& address, const std::string& title,
                                           const std::string& model, const std::string& os) {
    const std::string subject = Orvik::Common::EscapeURL("[" + title + "] Feedback");
    const std::string body = Orvik::Common::EscapeURL("\n\n\n\n" + model + "(" + os + ")");
    return "mailto:" + address + "?subject=" + subject + "&body=" + body;
}

void OptionController::Feedback() {
    const engine::IPlatform& platform = GetRuntime().GetServices().Platform();
    GameManager* game = GameManager::Instance();
    if (!game) {
        engine::Log::Warning("Feedback: no game settings");
        return;
    }
    const auto kind = platform.Kind();
    if (!game->CanSendFeedback(kind)) return; // its button is not shown
    // Platforms that do not send feedback by mail get the contact page, which carries no device
    // details.
    if (!GameManager::FeedbackByMail(kind)) {
        Orvik::Common::OpenUrl(game->contactPage);
        return;
    }
    Orvik::Common::OpenUrl(FeedbackMail(game->feedbackAddress, game->GameTitle(), platform.DeviceModel(),
                                        platform.OperatingSystem()));
}

void OptionController::Moreapps() {
    // Every way to the other apps leaves the game for the store: each asks first, the same way,
    // and none is offered where the publisher set no address.
    if (!WithInstanceOr<GameManager, bool>(false, [](GameManager& g) { return g.CanShowMore(); })) return;
    // The store address is read when the player confirms, not when the box opens.
    Confirm("Comment_ShowMore",
            [] { WithInstance<GameManager>([](GameManager& g) { Orvik::Common::OpenUrl(g.StoreURL()); }); });
}

std::string OptionController::ShareText(std::string text, const std::string& title, const std::string& link) {
    // The search resumes behind the inserted title, so a title that itself contains "[0]" is not
    // expanded again and the loop ends. "Play [0]!" with the title "Abc" matches at 5, becomes
    // "Play Abc!", and the search goes on from 8.
    for (std::size_t at = text.find("[0]"); at != std::string::npos; at = text.find("[0]", at + title.size()))
        text.replace(at, 3, title);
    return text + "\n" + link;
}

void OptionController::Share() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->CanShare()) return; // nothing to share: its buttons are not shown
    ShareMessage(ShareText(Text(GetRuntime(), "Comment_Share"), game->GameTitle(), game->GameURL()));
}

void OptionController::ShareMessage(const std::string& text) {
    const engine::ShareOutcome outcome = GetRuntime().GetServices().Platform().Share(text);
    // A share sheet shows the player what happens next; the clipboard shows nothing, so say so.
    const char* notice = outcome == engine::ShareOutcome::Copied   ? kShareCopiedKey
                         : outcome == engine::ShareOutcome::Failed ? kShareFailedKey
                                                                   : nullptr;
    if (!notice) return;
    const std::string shown = Text(GetRuntime(), notice);
    WithInstance<Toast>([&](Toast& toast) { toast.Show(shown); });
}

// The action is handed over as the box's first callback, so it belongs to the first button; the
// second has no callback and merely closes the box.
void OptionController::Confirm(const char* key, Callback onConfirm) {
    const std::string text = Text(GetRuntime(), key);
    WithInstance<MessageController>(
        [&](MessageController& m) { m.ShowMessage(MessageBoxType::Double, text, std::move(onConfirm)); });
}

// The retry runs as the close callback, after the panel has shrunk and the overlay has faded.
// PlayController is looked up only then, since the screen can change while the box waits.
void OptionController::RetryLevel() {
    Confirm("Comment_RetryLevel", [self = engine::HandleTo(this)] {
        if (OptionController* c = self.Get())
            c->Close([] { WithInstance<PlayController>([](PlayController& p) { p.DoRetryLevel(); }); },
                     false);
    });
}

void OptionController::ExitToMainMenu() {
    Confirm("Comment_ExitMainMenu", [self = engine::HandleTo(this)] {
        if (OptionController* c = self.Get())
            c->Close([] { WithInstance<PlayController>([](PlayController& p) { p.DoExitMain(); }); }, false);
    });
}

void OptionController::RestoreCloud() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Log::Warning("No LevelManager instance: call skipped");
        return;
    }
    // Classic is the only sequence there is: the restore asks for it even on the title screen of
    // a fresh launch, before any mode is chosen, where the mode's answer would always be "none".
    levels->CloudClassicLevel([self = engine::HandleTo(this)](int remote) {
        // The answer may arrive after either object has gone, so both are looked up afresh here.
        OptionController* c = self.Get();
        LevelManager* levels = LevelManager::Instance();
        if (!c || !levels) return;
        // Read when the answer arrives rather than when it was asked for, so progress made in
        // between counts in the comparison.
        const int saved = levels->SavedClassicLevel();
        const auto show = [&](MessageBoxType type, const char* key, Callback confirm) {
            const std::string text = Text(c->GetRuntime(), key);
            WithInstance<MessageController>(
                [&](MessageController& m) { m.ShowMessage(type, text, std::move(confirm)); });
        };
        // Keeps its own copies of the handle and the number, because the box runs it after this
        // callback has returned.
        const auto restore = [self, remote] {
            if (OptionController* again = self.Get()) again->Restore(remote);
        };
        // Zero or less means there is nothing to restore. With 12 saved, a remote 12 only informs,
        // while 8 and 20 both ask, each with its own text, and either confirm overwrites the saved
        // level.
        if (remote <= 0)
            show(MessageBoxType::Single, "Comment_CloudLevel_NoExist", nullptr);
        else if (remote == saved)
            show(MessageBoxType::Single, "Comment_CloudLevel_Same", nullptr);
        else if (remote < saved)
            show(MessageBoxType::Double, "Comment_CloudLevel_Low", restore);
        else
            show(MessageBoxType::Double, "Comment_CloudLevel_High", restore);
    });
}

void OptionController::Restore(int remote) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // A leaderboard value from outside may exceed what this game holds: keep it to the levels there are.
    const int stored = LevelSequence::ClampRestored(remote, levels->ClassicLevelCount());
    // Saved before the close begins, so the restore holds even if the close callback never runs.
    // This can lower the progress, since the box for a lower remote level leads here too.
    levels->ForceSaveClassicLevel(GameMode::Classic, stored);
    Close(
        [stored] {
            // On the play screen the restore ends by leaving the level, and the selected level is
            // not set here.
            if (PlayController* play = PlayController::Instance()) {
                play->DoExitMain();
                return;
            }
            // On the title screen the next Start opens where the restored progress leaves off.
            WithInstance<LevelManager>([stored](LevelManager& l) {
                l.SelectedClassicLevel = LevelSequence::FurthestOpen(stored, l.ClassicLevelCount());
            });
        },
        false);
}

} // namespace Brisvan
