/*
 * Gathers the settings and the backend's choices into one scene setup, connects the leaderboard
 * and loads the first scene. The setup is moved into the registration, so whatever reads or
 * changes it comes before, and the scenes are registered before one is loaded.
 */
#include "app/StartGame.h"

#include "content/GameSettings.h"
#include "content/ui/LeaderboardPanel.h"
#include "engine/core/Runtime.h"
#include "game/core/Instance.h"
#include "game/settings/AudioManager.h"
#include "platform/common/LocalLeaderboard.h"

namespace Brisvan {

void StartGame(engine::Runtime& runtime, const GameStart& start) {
    SceneSetup setup{LoadGameSettings(&runtime.GetServices().Resources()), start.soundCache};
    setup.sounds = start.sounds;
    setup.resumeText = start.resumeText;
    setup.playingLevel = start.playingLevel;
    setup.today = start.today;
    setup.clock = start.clock;
    // The page's address only fills a gap; a configured link wins.
    if (setup.settings.storeLink.empty()) setup.settings.storeLink = start.pageAddress;
    start.leaderboard.SetMainThread(&runtime.GetMainThreadQueue());
    start.leaderboard.SetShowPanel(LeaderboardPanelHook(runtime, setup.settings.leaderboards));
    RegisterGameScenes(runtime, std::move(setup));
    runtime.LoadSceneNow(kStartScene);
}

void SilenceGame() {
    WithInstance<AudioManager>([](AudioManager& audio) { audio.Silence(); });
}

} // namespace Brisvan
