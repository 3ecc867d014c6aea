// The start-up screen: has every manager initialised, shows the start-up art for a moment and
// moves on to the title.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/core/Instance.h"

namespace Brisvan {

class SplashController : public engine::Component, public SingleInstance<SplashController> {
public:
    static constexpr double kShowSeconds = 1.5;

protected:
    void Start() override;

private:
    engine::Task LoadResources();
};

} // namespace Brisvan
