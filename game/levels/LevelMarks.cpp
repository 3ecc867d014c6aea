/*
 * Works out a mark for each level from the saved progress and the kept records, then takes the
 * opening level and the totals from those marks alone.
 */
#include "game/levels/LevelMarks.h"

#include <array>

#include "game/levels/LevelSequence.h"

namespace Brisvan {

std::string_view LevelMarkName(LevelMark mark) {
    static constexpr std::array<std::string_view, 4> kNames{"locked", "open", "cleared", "perfect"};
    const auto i = static_cast<std::size_t>(mark);
    // A negative value becomes a huge index in the cast, so this one test catches it as well.
    return i < kNames.size() ? kNames[i] : "unknown";
}

LevelMark MarkOf(int level, int saved, LevelRecord record) {
    // The order of the tests decides. With saved = 3, level 5 is locked even if its record is
    // perfect, level 4 without a record is open, and level 3 without one is cleared.
    if (level < 1 || level > LevelSequence::LevelAfter(saved)) return LevelMark::Locked;
    if (record.Perfect) return LevelMark::Perfect;
    if (record.BestMoves > 0 || level <= saved) return LevelMark::Cleared;
    return LevelMark::Open;
}

std::vector<LevelMark> MarksOf(int saved, const std::vector<LevelRecord>& records) {
    std::vector<LevelMark> marks;
    marks.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        marks.push_back(MarkOf(static_cast<int>(i) + 1, saved, records[i]));
    return marks;
}

int FocusLevel(const std::vector<LevelMark>& marks) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == LevelMark::Open) return static_cast<int>(i) + 1;
    return marks.empty() ? 1 : static_cast<int>(marks.size());
}

MarkTotals TotalsOf(const std::vector<LevelMark>& marks) {
    MarkTotals totals;
    totals.Levels = static_cast<int>(marks.size());
    for (const LevelMark mark : marks) {
        if (mark == LevelMark::Cleared || mark == LevelMark::Perfect) ++totals.Cleared;
        if (mark == LevelMark::Perfect) ++totals.Perfect;
    }
    return totals;
}

} // namespace Brisvan
