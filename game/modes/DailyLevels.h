// The daily puzzle's level source: the day selected for play (today's board, or one of the
// calendar's last days), the days cleared and the streak kept in the preference store, and the
// board a day gets. A day's level number is its yyyymmdd.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"
#include "game/modes/CalendarDate.h"
#include "game/modes/DailyShare.h"
#include "game/modes/DailyStreak.h"

namespace Brisvan {

inline constexpr int kDailyCalendarDays = 30;

class DailyLevels {
public:
    explicit DailyLevels(std::function<Today()> today) : today_(std::move(today)) {}

    Today Now() const { return today_ ? today_() : SystemToday(); }
    // The days the calendar offers, oldest first; the last is today's board (the UTC day).
    std::vector<Date> CalendarDays() const;
    bool IsPlayable(Date date) const;

    // The selected day; today's board until another is chosen.
    Date Selected() const;
    // A day outside the calendar is refused (false), with one log line.
    bool Select(Date date);
    void SelectToday() { selected_.reset(); }
    bool IsTodaySelected() const { return Selected() == Now().Utc; }

    bool IsCleared(Date date) const;
    // Marks the day cleared; today's board also counts for the streak, on the player's own date.
    void RecordClear(Date date);
    // Marks the day cleared and nothing more.
    void MarkCleared(Date date);

    // The result of the day's first clear, kept for its card; later clears leave it as it is.
    void KeepResult(const DailyResult& result);
    // None when the day has none kept, or a damaged one (with one log line).
    std::optional<DailyResult> KeptResult(Date date) const;

    // The kept streak; damaged values read as none, each with one log line.
    DailyStreak Streak() const;
    int CurrentStreak() const { return Brisvan::CurrentStreak(Streak(), Now().Local); }

    // The day's board, solved, named "Daily YYYY-MM-DD".
    static engine::Result<BData> Board(Date date);

private:
    std::function<Today()> today_;
    std::optional<Date> selected_;
    mutable std::string reportedLast_; // the damaged values last logged, so each is logged once
    mutable int reportedStreak_ = 0;
    mutable std::string reportedResult_;
};

// The best streak ever kept, for the record panel.
int BestDailyStreak();

} // namespace Brisvan
