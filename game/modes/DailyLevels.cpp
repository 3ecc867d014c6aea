/*
 * Keeps the selected day in memory, and the cleared days and the streak in SaveData. The UTC date
 * decides which boards can be played and which one is today's, while the player's local date feeds
 * the streak. A clear goes through RecordClear, which marks the day, reads the kept streak, lets
 * AfterClear work out the next one and stores it if it changed.
 */
#include "game/modes/DailyLevels.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "game/modes/DailyPuzzle.h"
#include "game/modes/GeneratedBoard.h"
#include "utility/save/SaveData.h"

namespace Brisvan {
namespace {

using Orvik::Save::SaveData;

std::string ClearedKey(Date date) {
    return Orvik::Save::LevelKey(Orvik::Save::kDailyClearedPrefix, DateNumber(date));
}

} // namespace

std::vector<Date> DailyLevels::CalendarDays() const {
    return LastDays(Now().Utc, kDailyCalendarDays);
}

bool DailyLevels::IsPlayable(Date date) const {
    // back is 0 for today, 29 for the oldest day offered and negative for a day still to come, so
    // this accepts the same days that CalendarDays lists.
    const int back = DaysBetween(date, Now().Utc);
    return back >= 0 && back < kDailyCalendarDays;
}

Date DailyLevels::Selected() const {
    // A choice the calendar has moved past (the game left open for days) falls back to today.
    return selected_ && IsPlayable(*selected_) ? *selected_ : Now().Utc;
}

bool DailyLevels::Select(Date date) {
    if (!IsPlayable(date)) {
        engine::Log::Warning("Daily: " + FormatDate(date) + " is not one of the calendar's days");
        return false;
    }
    selected_ = date;
    return true;
}

bool DailyLevels::IsCleared(Date date) const {
    return SaveData::GetBool(ClearedKey(date), false);
}

void DailyLevels::MarkCleared(Date date) {
    if (!IsCleared(date)) SaveData::SetBool(ClearedKey(date), true);
}

void DailyLevels::RecordClear(Date date) {
    MarkCleared(date);
    // Now() is asked once, so the UTC test and the local date below come from the same reading.
    const Today now = Now();
    if (date != now.Utc) return; // a past day is played for itself: the streak is today's alone
    const DailyStreak kept = Streak();
    const DailyStreak after = AfterClear(kept, now.Local);
    // A streak of 4 last extended yesterday becomes 5 and is written; a second clear on the same
    // local day gives back an equal value and writes nothing.
    if (after == kept) return;
    using namespace Orvik::Save;
    SaveData::SetInt(kDailyStreak, after.Streak);
    SaveData::SetInt(kDailyBestStreak, after.Best);
    // LastCleared is set here: AfterClear either returns the kept value, which has left above, or
    // stores today in it.
    SaveData::SetString(kDailyLastCleared, FormatDate(*after.LastCleared));
}

DailyStreak DailyLevels::Streak() const {
    using namespace Orvik::Save;
    DailyStreak kept;
    const std::string last = SaveData::GetString(kDailyLastCleared, "");
    if (!last.empty()) {
        kept.LastCleared = ParseDate(last);
        // The bad text is remembered, so repeated reads log it once until a different bad value
        // turns up.
        if (!kept.LastCleared && last != reportedLast_) {
            reportedLast_ = last;
            engine::Log::Error("Daily: the kept last clear \"" + last.substr(0, 20) +
                               "\" is no date, read as none");
        }
    }
    kept.Streak = SaveData::GetInt(kDailyStreak, 0);
    if (kept.Streak < 0) {
        if (kept.Streak != reportedStreak_) {
            reportedStreak_ = kept.Streak;
            engine::Log::Error("Daily: the kept streak is " + std::to_string(kept.Streak) + ", read as 0");
        }
        kept.Streak = 0;
    }
    if (!kept.LastCleared) kept.Streak = 0; // a streak with no day to go on from
    // The best is never less than the running streak: a kept best of 3 beside a streak of 5 reads
    // as 5. The 0 covers a negative best.
    kept.Best = std::max({SaveData::GetInt(kDailyBestStreak, 0), kept.Streak, 0});
    return kept;
}

engine::Result<BData> DailyLevels::Board(Date date) {
    engine::Result<BData> board = GenerateBoard(DailyOptions(date));
    if (board.ok()) board.value().name = "Daily " + FormatDate(date);
    return board;
}

int BestDailyStreak() {
    using namespace Orvik::Save;
    return std::max(SaveData::GetInt(kDailyBestStreak, 0), 0);
}

} // namespace Brisvan
