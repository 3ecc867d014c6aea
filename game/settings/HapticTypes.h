// The game's haptic events, each played as one of the device's preset patterns.
#pragma once

#include <optional>
#include <string_view>

#include "engine/services/Haptics.h"

namespace Brisvan {

enum class HapticType : int {
    UIPOPUP = 0, // a message box or the options dialog opens
    CLEAR = 1,   // a level is cleared
    MATCH = 2,   // the player turns a tile
};

// The one table: a cleared level plays the failure notification and a turn the success one, as
// the game has always felt. Nothing for a value outside the table.
std::optional<engine::HapticPreset> HapticPresetOf(HapticType type);
std::string_view HapticTypeName(HapticType type);

} // namespace Brisvan
