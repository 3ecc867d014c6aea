/*
 * Writes a debug log line for each haptic preset played, marking those that come before Initialize
 * or after Release as not started.
 */
#include "platform/common/LogHaptics.h"

#include <string>

#include "engine/services/Log.h"

namespace platform {

bool LogHaptics::Initialize() {
    started_ = true;
    return true;
}

void LogHaptics::Release() {
    started_ = false;
}

void LogHaptics::Play(engine::HapticPreset preset) {
    engine::Log::Debug("Haptics: " + std::string(engine::HapticPresetName(preset)) +
                       (started_ ? "" : " (engine not started)"));
}

} // namespace platform
