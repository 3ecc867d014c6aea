// The level sequence as plain numbers: which level comes after the saved one, where next and
// previous go round the open levels, and how a value from outside is kept to the catalogue.
// Levels are 1-based; `saved` is the highest cleared level (0 for none), `count` the catalogue's
// length. Stored or restored values may be anything, so nothing here overflows.
#pragma once

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <string_view>

namespace Brisvan::LevelSequence {

// The level after the saved one: the first not yet cleared.
constexpr int LevelAfter(int saved) { return saved < INT_MAX ? std::max(saved, 0) + 1 : INT_MAX; }

// A selected level kept to the catalogue: 1 … count (1 while the catalogue is empty).
constexpr int ClampToCatalogue(int level, int count) { return std::clamp(level, 1, std::max(1, count)); }

// A progress value restored from outside, kept to the levels there are: 0 … count.
constexpr int ClampRestored(int saved, int count) { return std::clamp(saved, 0, std::max(0, count)); }

// The furthest level open to the player.
constexpr int FurthestOpen(int saved, int count) { return ClampToCatalogue(LevelAfter(saved), count); }

// Every level of a non-empty catalogue is cleared.
constexpr bool AllCleared(int saved, int count) { return count > 0 && saved >= count; }

// Previous from `selected`: one back, and from level 1 round to the furthest open level.
constexpr int PrevLevel(int selected, int saved, int count) {
    return selected > 1 ? selected - 1 : FurthestOpen(saved, count);
}

// Next from `selected`: one on within the open levels, and from the furthest open one round to
// level 1. Nothing when there is nowhere further: the player on the last level has cleared them all.
constexpr std::optional<int> NextLevel(int selected, int saved, int count) {
    if (AllCleared(saved, count) && selected >= count) return std::nullopt;
    return selected >= 1 && selected < FurthestOpen(saved, count) ? selected + 1 : 1;
}

// The level a page reload comes back on, from the text kept while a level was on screen: a whole
// decimal number of an open level. Empty text (nothing kept, or the title reached) and anything
// else (junk, a level not open, a number out of range) is nothing, and the title shows.
inline std::optional<int> ResumeLevel(std::string_view stored, int saved, int count) {
    int level = 0;
    const char* end = stored.data() + stored.size();
    const auto [at, error] = std::from_chars(stored.data(), end, level);
    if (stored.empty() || error != std::errc{} || at != end) return std::nullopt;
    if (level < 1 || level > FurthestOpen(saved, count)) return std::nullopt;
    return level;
}

} // namespace Brisvan::LevelSequence
