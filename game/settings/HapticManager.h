// Short vibrations for the game's events, and the device's haptics engine started and released
// after the haptics switch. Starts may wait a second; nothing cancels a pending start or stop.
#pragma once

#include "engine/core/Component.h"
#include "engine/services/Haptics.h"
#include "game/core/Instance.h"
#include "game/settings/HapticTypes.h"

namespace Brisvan {

class HapticManager : public engine::Component, public SingleInstance<HapticManager> {
public:
    static constexpr double kStartDelay = 1.0; // seconds

    // Starts the engine a second from now with the switch on, releases it at once otherwise.
    void Initialize();
    // Nothing with the switch off, or for a value outside the table.
    void PlayHaptic(HapticType type);
    // At once, or by a delayed call a second from now.
    void StartHaptic(bool isDelay);
    void StopHaptic(bool isDelay);
    void DelayStartHaptic(); // the engine's start, now
    void DelayStopHaptic();  // the engine's release, now

private:
    engine::IHaptics& Device() const;
};

} // namespace Brisvan
