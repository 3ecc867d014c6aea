#include "game/modes/DailyLevels.h"

#include <algorithm>
#include <charconv>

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

std::string ResultKey(Date date) {
    return Orvik::Save::LevelKey(Orvik::Save::kDailyResultPrefix, DateNumber(date));
}

} // namespace

std::vector<Date> DailyLevels::CalendarDays() const {
    return LastDays(Now().Utc, kDailyCalendarDays);
}

bool DailyLevels::IsPlayable(Date date) const {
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
    const Today now = Now();
    if (date != now.Utc) return; // a past day is played for itself: the streak is today's alone
    const DailyStreak kept = Streak();
    const DailyStreak after = AfterClear(kept, now.Local);
    if (after == kept) return;
    using namespace Orvik::Save;
    SaveData::SetInt(kDailyStreak, after.Streak);
    SaveData::SetInt(kDailyBestStreak, after.Best);
    SaveData::SetString(kDailyLastCleared, FormatDate(*after.LastCleared));
}

void DailyLevels::KeepResult(const DailyResult& result) {
    if (KeptResult(result.Day)) return;
    const int fields[] = {result.Width, result.Height,  result.Moves,
                          result.Par,   result.Seconds, result.Hints};
    std::string text;
    for (const int field : fields)
        text += (text.empty() ? "" : " ") + std::to_string(std::max(field, 0));
    SaveData::SetString(ResultKey(result.Day), text);
}

std::optional<DailyResult> DailyLevels::KeptResult(Date date) const {
    const std::string text = SaveData::GetString(ResultKey(date), "");
    if (text.empty()) return std::nullopt;
    int fields[6] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    bool ok = true;
    for (int i = 0; i < 6 && ok; ++i) {
        if (i > 0) ok = at < end && *at++ == ' ';
        const auto [next, error] = std::from_chars(at, end, fields[i]);
        ok = ok && error == std::errc() && fields[i] >= 0;
        at = next;
    }
    if (!ok || at != end) {
        if (text != reportedResult_) {
            reportedResult_ = text;
            engine::Log::Error("Daily: the kept result of " + FormatDate(date) + " \"" + text.substr(0, 40) +
                               "\" is damaged, read as none");
        }
        return std::nullopt;
    }
    return DailyResult{.Day = date,
                       .Width = fields[0],
                       .Height = fields[1],
                       .Moves = fields[2],
                       .Par = fields[3],
                       .Seconds = fields[4],
                       .Hints = fields[5]};
}

DailyStreak DailyLevels::Streak() const {
    using namespace Orvik::Save;
    DailyStreak kept;
    const std::string last = SaveData::GetString(kDailyLastCleared, "");
    if (!last.empty()) {
        kept.LastCleared = ParseDate(last);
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
