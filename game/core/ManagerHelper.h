// The start-up sequence: every manager initialised once, in a fixed order, when the start-up
// screen first runs.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Instance.h"

namespace Brisvan {

class ManagerHelper : public engine::Component, public SingleInstance<ManagerHelper, Lifetime::KeptAlive> {
public:
    static constexpr int kTargetFrameRate = 60;
    // False when a manager is missing: the sequence stopped at its step with an error line. It
    // runs once per run: a second call writes a line and does nothing.
    bool Initialize();

private:
    bool ran_ = false; // the sequencer lives on the kept-alive object for the whole run
};

} // namespace Brisvan
