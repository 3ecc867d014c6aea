// The haptics engine of the desktop, which has nothing to vibrate: each preset played is one log
// line, so a player of the desktop build can see that the game asked for one.
#pragma once

#include "engine/services/Haptics.h"

namespace platform {

class LogHaptics : public engine::IHaptics {
public:
    bool Initialize() override;
    void Release() override;
    void Play(engine::HapticPreset preset) override;

    bool IsStarted() const { return started_; }

private:
    bool started_ = false;
};

} // namespace platform
