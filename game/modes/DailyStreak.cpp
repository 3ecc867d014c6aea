#include "game/modes/DailyStreak.h"

#include <algorithm>

namespace Brisvan {

DailyStreak AfterClear(DailyStreak kept, Date today) {
    const int since = kept.LastCleared ? DaysBetween(*kept.LastCleared, today) : -1;
    if (since == 0) return kept; // a second clear on the same day counts once
    // A clock set back (since < 0) starts again rather than counting backwards.
    kept.Streak = since == 1 ? std::max(kept.Streak, 0) + 1 : 1;
    kept.LastCleared = today;
    kept.Best = std::max(kept.Best, kept.Streak);
    return kept;
}

int CurrentStreak(const DailyStreak& kept, Date today) {
    if (!kept.LastCleared) return 0;
    const int since = DaysBetween(*kept.LastCleared, today);
    return since == 0 || since == 1 ? std::max(kept.Streak, 0) : 0;
}

} // namespace Brisvan
