#include "game/core/ManagerHelper.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/services/GameServices.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "game/ads/AdManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/GameServiceManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/TransitionController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"
#include "game/ui/MessageController.h"
#include "game/ui/OptionController.h"
#include "utility/admob/AdMobManager.h"

namespace Brisvan {
namespace {

// One step: the manager must be there; without it the sequence stops with an error line.
template <class T, class Step> bool Run(Step step) {
    T* manager = T::Instance();
    if (!manager) {
        engine::Log::Error("Start-up stopped: no " + engine::SimpleTypeName<T>() + " in the scene");
        return false;
    }
    step(*manager);
    return true;
}

} // namespace

bool ManagerHelper::Initialize() {
    if (ran_) {
        engine::Log::Warning("Start-up sequence already ran: not again");
        return false;
    }
    ran_ = true;
    engine::Runtime& rt = GetRuntime();
    rt.GetTime().SetTargetFrameRate(kTargetFrameRate);
    // The animation system needs no start of its own: it lives in the runtime.
    if (engine::IGameServices& services = rt.GetServices().GameServices(); !services.IsInitialized())
        services.Initialize();
    // The host names the texts' language from the first screen on (a screen reader reads by it).
    rt.GetServices().Platform().ShowLanguage(rt.GetServices().Texts().Shown());
    return Run<Orvik::AdMob::AdMobManager>([](auto& m) { m.Initialize(); }) &&
           Run<AdManager>([](auto& m) { m.Initialize(); }) &&
           Run<GameServiceManager>([](auto& m) { m.Initialize(); }) &&
           Run<ThemeManager>([](auto& m) { m.Initialize(); }) &&
           Run<OptionManager>([](auto& m) { m.Initialize(); }) &&
           Run<AudioManager>([](auto& m) { m.Initialize(); }) &&
           Run<HapticManager>([](auto& m) { m.Initialize(); }) &&
           Run<LevelManager>([](auto& m) { m.Initialize(); }) &&
           Run<GameManager>([](auto& m) { m.Initialize(); }) &&
           Run<TransitionController>([](auto& m) { m.Show(true, nullptr); }) &&
           Run<OptionController>([](auto& m) { m.Init(); }) &&
           Run<MessageController>([](auto& m) { m.Init(); });
}

} // namespace Brisvan
