/*
 * Hides the title and its buttons, reveals them once the cover has lifted, and sends each mode
 * button down one path: cover, mode, starting level, play scene. Without a cover the reveal and
 * the start run at once, so the screen still works. The callbacks hold a handle and check it,
 * since the controller may be gone by the time they run.
 */
#include "game/screens/MainController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "game/ads/AdManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/TransitionController.h"
#include "game/settings/AudioManager.h"
#include "game/ui/OptionController.h"
#include "game/ui/Title.h"

namespace Brisvan {

void MainController::Start() {
    // Before the cover lifts, or the buttons would show at full size and then pop in again.
    HideElements();
    UpdateModeCaptions();
    const auto reveal = [self = engine::HandleTo(this)] {
        if (MainController* m = self.Get()) m->ShowElements();
    };
    if (TransitionController* cover = TransitionController::Instance())
        cover->Hide(false, reveal);
    else
        reveal();
    WithInstance<AudioManager>([](AudioManager& a) { a.PlayMusic(); });
    WithInstance<AdManager>([](AdManager& ads) { ads.HideBanner("Default"); });
}

void MainController::DoStartClassic() {
    DoStartCovered(GameMode::Classic);
}
void MainController::DoStartDaily() {
    DoStartCovered(GameMode::Daily);
}
void MainController::DoStartEndless() {
    DoStartCovered(GameMode::Endless);
}

void MainController::UpdateModeCaptions() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // The day is the UTC one, read once so that the caption and the tick speak of the same date.
    const Date today = levels->Daily.Now().Utc;
    if (engine::Text* daily = DailyCaption.Get()) daily->text = FormatDate(today);
    if (engine::Object* mark = DailyMark.Get()) mark->SetActive(levels->Daily.IsDayCleared(today));
    if (engine::Text* endless = EndlessCaption.Get()) {
        const std::string format = GetRuntime().GetServices().Text("Title_EndlessCount");
        std::string text = format;
        // Only the first placeholder is filled: "Run {0}" with a count of 7 becomes "Run 7". A
        // text without one is shown as it is.
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(levels->Endless.Count()));
        endless->text = text;
    }
}

void MainController::DoStartCovered(GameMode mode) {
    const auto start = [self = engine::HandleTo(this), mode] {
        if (MainController* m = self.Get()) m->DoStart(mode);
    };
    if (TransitionController* cover = TransitionController::Instance())
        cover->Show(false, start);
    else
        start();
}

void MainController::DoStart(GameMode mode) {
    // The mode is set before the play scene loads, so its first level query answers in it.
    WithInstance<GameManager>([mode](GameManager& g) { g.SelectedMode = mode; });
    // Must come before the scene loads, because the play screen asks for the selected level as
    // soon as it starts.
    WithInstance<LevelManager>([mode](LevelManager& l) { l.SelectModeStart(mode); });
    GetRuntime().LoadScene("PlayScene");
}

void MainController::DoOption() {
    WithInstance<OptionController>([](OptionController& o) { o.Open(nullptr); });
}

void MainController::DoLevelSelect() {
    // The level select's back button reads this to find its way here.
    WithInstance<GameManager>([](GameManager& g) { g.LevelSelectFrom = "MainScene"; });
    TransitionController::LoadSceneCovered("LevelScene");
}

void MainController::DoMore() {
    WithInstance<OptionController>([](OptionController& o) { o.Moreapps(); });
}

void MainController::HideElements() {
    if (Title* t = title.Get()) t->Init();
    for (auto& handle : buttons)
        if (engine::Object* b = handle.Get()) b->transform.localScale = {0, 0, 0};
}

void MainController::ShowElements() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Object* b = buttons[i].Get();
        if (!b) continue;
        // Ends any earlier pop, so two animations do not work on the same scale.
        engine::StopAnimations(b->transform);
        // Each button starts a tenth of a second after the one before: the third waits 0.2 seconds
        // and is full size at 0.5.
        engine::ScaleTo(b->transform, {1, 1, 1}, 0.3f).SetDelay(static_cast<float>(i) * 0.1f);
    }
    if (Title* t = title.Get()) t->Show();
}

} // namespace Brisvan
