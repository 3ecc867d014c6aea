// The daily streak as plain values: consecutive days whose board was cleared while it was the
// day's board. A clear counts for its board's date, whatever the clock reads when it lands (a
// board opened at 23:59 and solved after midnight is still that day's); every player, in every
// time zone, counts the same boards. A day missed resets it; the best streak is kept for good.
#pragma once

#include <optional>

#include "game/modes/CalendarDate.h"

namespace Brisvan {

// Longer than any run of real days the calendar holds: a stored streak past it is damage.
inline constexpr int kMostDailyStreak = 3'000'000;

struct DailyStreak {
    std::optional<Date> LastCleared; // the board of the last clear that counted
    int Streak = 0;                  // as of that day
    int Best = 0;
    constexpr bool operator==(const DailyStreak&) const = default;
};

// After the board of `day` is cleared as the day's board: one more when the last clear was the
// day before, unchanged on the same day, else a new streak of 1 (never past kMostDailyStreak).
DailyStreak AfterClear(DailyStreak kept, Date day);

// The streak as it stands while `today` is the day's board: the kept one while it can still go
// on (cleared today or yesterday), else 0.
int CurrentStreak(const DailyStreak& kept, Date today);

} // namespace Brisvan
