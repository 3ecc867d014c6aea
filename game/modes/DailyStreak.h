// The daily streak as plain values: consecutive days of the player's own calendar on which the
// day's board was cleared. A day missed resets it; the best streak is kept for good.
#pragma once

#include <optional>

#include "game/modes/CalendarDate.h"

namespace Brisvan {

struct DailyStreak {
    std::optional<Date> LastCleared; // the player's day of the last clear that counted
    int Streak = 0;                  // as of that day
    int Best = 0;
    constexpr bool operator==(const DailyStreak&) const = default;
};

// After the day's board is cleared on `today` (the player's date): one more when the last clear
// was the day before, unchanged on the same day, else a new streak of 1.
DailyStreak AfterClear(DailyStreak kept, Date today);

// The streak as it stands on `today`: the kept one while it can still go on (cleared today or
// yesterday), else 0.
int CurrentStreak(const DailyStreak& kept, Date today);

} // namespace Brisvan
