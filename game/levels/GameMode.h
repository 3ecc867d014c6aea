// The play modes: the Classic pack, the daily puzzle and the endless run.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Brisvan {

enum class GameMode : std::int32_t { None = 0, Classic = 1, Daily = 2, Endless = 3 };

struct GameModeName {
    GameMode value;
    std::string_view name;
};
inline constexpr std::array<GameModeName, 4> kGameModeNames{{
    {GameMode::None, "None"},
    {GameMode::Classic, "Classic"},
    {GameMode::Daily, "Daily"},
    {GameMode::Endless, "Endless"},
}};

constexpr std::string_view ToName(GameMode mode) {
    for (const auto& entry : kGameModeNames)
        if (entry.value == mode) return entry.name;
    return "Unknown";
}

} // namespace Brisvan
