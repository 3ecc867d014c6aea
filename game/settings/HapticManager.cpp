/*
 * Turns game events into device presets and starts or releases the haptics engine. PlayHaptic
 * checks the switch and then the preset table; StartHaptic and StopHaptic end in DelayStartHaptic
 * or DelayStopHaptic, either directly or through Invoke.
 */
#include "game/settings/HapticManager.h"

#include "game/settings/OptionManager.h"

namespace Brisvan {

engine::IHaptics& HapticManager::Device() const {
    return GetRuntime().GetServices().Haptics();
}

void HapticManager::Initialize() {
    engine::Log::Debug("Initialize HapticManager...");
    // A missing OptionManager counts as off and releases the engine, so it should exist before
    // this runs.
    if (WithInstanceOr<OptionManager>(false, [](OptionManager& o) { return o.IsHapticOn(); }))
        StartHaptic(true);
    else
        DelayStopHaptic();
}

void HapticManager::PlayHaptic(HapticType type) {
    if (!WithInstanceOr<OptionManager>(false, [](OptionManager& o) { return o.IsHapticOn(); })) return;
    if (const auto preset = HapticPresetOf(type)) Device().Play(*preset);
}

void HapticManager::StartHaptic(bool isDelay) {
    if (isDelay)
        Invoke(kStartDelay, [this] { DelayStartHaptic(); });
    else
        DelayStartHaptic();
}

void HapticManager::StopHaptic(bool isDelay) {
    if (isDelay)
        Invoke(kStartDelay, [this] { DelayStopHaptic(); });
    else
        DelayStopHaptic();
}

void HapticManager::DelayStartHaptic() {
    Device().Initialize();
}

void HapticManager::DelayStopHaptic() {
    Device().Release();
}

} // namespace Brisvan
