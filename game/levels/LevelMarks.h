// What the level select shows on each level, as plain values: locked beyond the furthest open
// level, else open, cleared or cleared perfectly from the level's kept record; and the sums of
// the player's record page drawn from the same marks, so the two never disagree.
#pragma once

#include <string_view>
#include <vector>

#include "game/board/PlayAids.h"

namespace Brisvan {

enum class LevelMark { Locked = 0, Open = 1, Cleared = 2, Perfect = 3 };

// "locked", "open", "cleared", "perfect" (the driver's state uses them).
std::string_view LevelMarkName(LevelMark mark);

// Level `level` (from 1) with `saved` levels cleared in order: beyond saved + 1 it is locked;
// at or below `saved` it counts as cleared even when an old save kept no record of it.
LevelMark MarkOf(int level, int saved, LevelRecord record);

// The marks of levels 1 … records.size(), records[i] being level i + 1's.
std::vector<LevelMark> MarksOf(int saved, const std::vector<LevelRecord>& records);

// The level the select opens on: the first open (not cleared) level, or the last when every
// level is cleared. 1 for no levels.
int FocusLevel(const std::vector<LevelMark>& marks);

// What the record page counts from the marks.
struct MarkTotals {
    int Levels = 0;
    int Cleared = 0; // cleared or perfect
    int Perfect = 0;
    bool operator==(const MarkTotals&) const = default;
};
MarkTotals TotalsOf(const std::vector<LevelMark>& marks);

} // namespace Brisvan
