/*
 * Assembles the kept-alive "Managers" object tree from a SceneSetup and returns its root. Settings
 * come first, since the sound step needs the audio manager they yield; then the game, level,
 * service and ad managers take their values from the setup, and the overlays are added last. Each
 * call makes a new root, so the caller must run it once.
 */
#include "content/scenes/Managers.h"

#include "content/audio/GameSounds.h"
#include "content/audio/SoundLoader.h"
#include "content/board/BoardTemplates.h"
#include "content/settings/SettingsManagers.h"
#include "content/ui/CoverTemplate.h"
#include "content/ui/MessageBoxTemplates.h"
#include "content/ui/OptionsDialog.h"
#include "content/ui/ToastTemplate.h"
#include "engine/core/Runtime.h"
#include "game/ads/AdManager.h"
#include "game/core/ManagerHelper.h"
#include "game/levels/GameManager.h"
#include "game/levels/GameServiceManager.h"
#include "game/levels/LevelManager.h"
#include "game/ui/SaveNotice.h"
#include "utility/admob/AdMobManager.h"

namespace Brisvan {

engine::Object* BuildManagers(engine::Runtime& rt, const SceneSetup& setup) {
    engine::Runtime::BuildBatch batch(rt);
    engine::Object* root = rt.CreateObject("Managers");
    rt.KeepAlive(root);
    root->AddComponent<ManagerHelper>();
    // Managers first: the elements built after them subscribe to them as they wake.
    SettingsManagers settings = AddSettingsManagers(*root, setup.settings.audio.poolSize);
    // AtStart makes the sounds here, before this function returns; otherwise a loader component is
    // given the job.
    if (setup.sounds == SceneSetup::SoundMaking::AtStart) {
        Sound::ApplyGameSounds(*settings.audio, Sound::MakeGameSounds(setup.soundCache));
    } else {
        auto* loader = root->AddComponent<Sound::SoundLoader>();
        loader->cacheFolder = setup.soundCache;
        // False means AfterFirstFrames, the one choice left in this branch.
        loader->onWorkerThread = setup.sounds == SceneSetup::SoundMaking::OnWorkerThread;
    }

    auto* game = root->AddComponent<GameManager>();
    game->gameTitle = setup.settings.gameTitle;
    game->storeURL = setup.settings.otherAppsLink;
    game->gameURL = setup.settings.storeLink;
    game->contactPage = setup.settings.contactPage;
    game->feedbackAddress = setup.settings.feedbackAddress;
    game->resumeText = setup.resumeText;
    game->playingLevel = setup.playingLevel;
    // A fixed day wins over a clock when both are set; with neither, the manager's own default
    // stays. The lambda holds a copy of the day, so it does not depend on setup staying alive.
    if (setup.today)
        game->today = [day = *setup.today] { return FixedToday(day); };
    else if (setup.clock)
        game->today = setup.clock;
    auto* levels = root->AddComponent<LevelManager>();
    levels->classicBoardTemplate = std::make_shared<engine::Template>(MakeBoardTemplate());
    levels->classicSlotTemplate = std::make_shared<engine::Template>(MakeSlotTemplate());
    root->AddComponent<GameServiceManager>()->settings = setup.settings.leaderboards;
    root->AddComponent<AdManager>();
    rt.CreateObject("AdMobManager", root)->AddComponent<Orvik::AdMob::AdMobManager>()->settings =
        setup.settings.ads;

    // Parented to the root, the overlays belong to the kept-alive tree and not to a single scene.
    rt.Instantiate(TransitionCoverTemplate(), root);
    BuildOptionsDialog(rt, root);
    BuildMessageController(rt, root);
    rt.Instantiate(ToastTemplate(), root);
    root->AddComponent<SaveNotice>();
    return root;
}

} // namespace Brisvan
