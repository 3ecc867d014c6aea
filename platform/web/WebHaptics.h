// The browser's haptics: navigator.vibrate, with a short pulse or pattern for each preset (a
// phone's impacts are a single pulse of more or less length, its notifications a few). A browser
// that cannot vibrate (most desktops, iOS) does nothing, with one log line when started.
#pragma once

#include "engine/services/Haptics.h"

namespace platform {

class WebHaptics : public engine::IHaptics {
public:
    bool Initialize() override;
    void Release() override;
    // Only while started, as the engine of a phone.
    void Play(engine::HapticPreset preset) override;

private:
    bool started_ = false;
    bool told_ = false; // the "cannot vibrate" line is written once
};

} // namespace platform
