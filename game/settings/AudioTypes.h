// What a player under the sound manager is for, and the game's sound effects, each with its
// one table of names for log lines.
#pragma once

#include <string_view>

namespace Brisvan {

enum class AudioSourceType : int { Music = 0, Audio = 1 };

enum class AudioSourceClip : int {
    Pickup = 0,
    Drop = 1,
    Cancel = 2,
    Rotate = 3,
    Clear = 4,
    Notification = 5,
    Button = 6,
};

// "Music", "Rotate", ...; "Unknown" for a value outside the enumeration.
std::string_view AudioSourceTypeName(AudioSourceType type);
std::string_view AudioSourceClipName(AudioSourceClip clip);

} // namespace Brisvan
