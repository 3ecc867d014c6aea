/*
 * Initialises the managers, uncovers the screen, then waits and picks the next scene. Start passes
 * the coroutine to the cover as its callback, so the 1.5 s wait begins once the fade has ended, or
 * at once without a cover. The coroutine leaves behind the cover in both cases, for a resumed
 * Classic level or for MainScene.
 */
#include "game/screens/SplashController.h"

#include <optional>

#include "game/core/ManagerHelper.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/settings/AudioManager.h"
#include "game/screens/TransitionController.h"

namespace Brisvan {

void SplashController::Start() {
    WithInstance<ManagerHelper>([](ManagerHelper& m) { m.Initialize(); });
    // The callback may run after a fade, so it holds a handle and starts nothing if this
    // controller is gone.
    const auto next = [self = engine::HandleTo(this)] {
        if (SplashController* s = self.Get()) s->StartCoroutine(s->LoadResources());
    };
    if (TransitionController* cover = TransitionController::Instance())
        cover->Hide(false, next);
    else
        next();
}

engine::Task SplashController::LoadResources() {
    co_await engine::WaitSeconds{kShowSeconds};
    // A page reloaded in the middle of a level comes back on it, past the title.
    LevelManager* levels = LevelManager::Instance();
    GameManager* game = GameManager::Instance();
    const std::optional<int> resume =
        levels && game ? game->ResumeLevel(levels->SavedClassicLevel(), levels->ClassicLevelCount()) : std::nullopt;
    if (resume) {
        // Mode and level are set before the load is requested, because without a cover the scene
        // loads at once.
        game->SelectedMode = GameMode::Classic;
        levels->SelectedClassicLevel = *resume;
        WithInstance<AudioManager>([](AudioManager& a) { a.PlayMusic(); }); // as the title would
        TransitionController::LoadSceneCovered("PlayScene");
    } else {
        TransitionController::LoadSceneCovered("MainScene");
    }
}

} // namespace Brisvan
