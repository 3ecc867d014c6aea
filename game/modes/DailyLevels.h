// The daily puzzle's level source: the day selected for play (today's board, or one of the
// calendar's last days), the days cleared (a bit field a year) and the streak kept in the
// preference store, and the board a day gets. A day's level number is its yyyymmdd.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"
#include "game/modes/CalendarDate.h"
#include "game/modes/DailyHistory.h"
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

    // Whether that calendar day's board has been cleared: the calendar's tick.
    bool IsDayCleared(Date date) const;
    // The board placed for play: a clear of it counts for the streak when it was today's board
    // then, however late the clear comes.
    void Opened(Date date);
    // Marks the day cleared; the day's board (now, or when it was opened) also counts for the
    // streak, on its own date. One write.
    void RecordClear(Date date);
    // Marks the day cleared and nothing more.
    void MarkCleared(Date date);

    // The result of the day's first clear, kept for its card; later clears of it, and clears of
    // earlier days, leave it as it is. One day's is kept: the newest.
    void KeepResult(const DailyResult& result);
    // None when the day has none kept, or a damaged one (with one log line).
    std::optional<DailyResult> KeptResult(Date date) const;

    // The kept streak; damaged values (no date, a day after today, a streak longer than the
    // cleared days allow) read as what they can be, each with one log line.
    DailyStreak Streak() const;
    int CurrentStreak() const { return Brisvan::CurrentStreak(Streak(), Now().Utc); }

    // The day's board, solved, named "Daily YYYY-MM-DD".
    static engine::Result<BData> Board(Date date);

private:
    // Moves the cleared days an older store kept a key each into the years, in one write.
    void MoveOldDays() const;
    YearDays Year(int year) const;
    // Cleared days in a row that end on `day`, counted up to `most`.
    int ClearedRun(Date day, int most) const;

    std::function<Today()> today_;
    std::optional<Date> selected_;
    std::optional<Date> opened_;
    bool openedAsToday_ = false;
    // The damaged values last logged, so each is logged once.
    mutable std::string reportedLast_;
    mutable std::string reportedYear_;
    mutable std::string reportedRun_;
    mutable std::string reportedResult_;
};

// The best streak ever kept, for the record panel.
int BestDailyStreak();

} // namespace Brisvan
