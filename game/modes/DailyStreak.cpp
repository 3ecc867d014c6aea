#include "game/modes/DailyStreak.h"

#include <algorithm>

namespace Brisvan {

DailyStreak AfterClear(DailyStreak kept, Date day) {
    const int since = kept.LastCleared ? DaysBetween(*kept.LastCleared, day) : -1;
    if (since == 0 && kept.Streak > 0) return kept; // a second clear on the same day counts once
    // A clock set back (since < 0) starts again rather than counting backwards.
    kept.Streak = since == 1 ? std::clamp(kept.Streak, 0, kMostDailyStreak - 1) + 1 : 1;
    kept.LastCleared = day;
    kept.Best = std::clamp(kept.Best, kept.Streak, kMostDailyStreak);
    return kept;
}

int CurrentStreak(const DailyStreak& kept, Date today) {
    if (!kept.LastCleared) return 0;
    const int since = DaysBetween(*kept.LastCleared, today);
    return since == 0 || since == 1 ? std::clamp(kept.Streak, 0, kMostDailyStreak) : 0;
}

} // namespace Brisvan
