#include "game/screens/SplashController.h"

#include "game/core/ManagerHelper.h"
#include "game/screens/TransitionController.h"

namespace Brisvan {

void SplashController::Start() {
    WithInstance<ManagerHelper>([](ManagerHelper& m) { m.Initialize(); });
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
    TransitionController::LoadSceneCovered("MainScene");
}

} // namespace Brisvan
