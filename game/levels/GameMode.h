// The play modes; Classic is the only playable one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Brisvan {

enum class GameMode : std::int32_t { None = 0, Classic = 1 };

struct GameModeName {
    GameMode value;
    std::string_view name;
};
inline constexpr std::array<GameModeName, 2> kGameModeNames{{{GameMode::None, "None"}, {GameMode::Classic, "Classic"}}};

constexpr std::string_view ToName(GameMode mode) {
    for (const auto& entry : kGameModeNames)
        if (entry.value == mode) return entry.name;
    return "Unknown";
}

} // namespace Brisvan
