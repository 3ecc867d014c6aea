/*
 * Keeps the daily's cleared days, streak and last result in the save store, and decides which
 * dates can be played. A clear comes in through RecordClear, which marks the day in its year's
 * field and, for the day's own board, carries the streak on from what Streak reads. Streak does
 * not take the stored number on trust but checks it against the cleared days. Damaged values read
 * as none or as less, and a member remembers the last one reported so that repeated reads do not
 * fill the log.
 */
#include "game/modes/DailyLevels.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/services/Log.h"
#include "game/modes/DailyPuzzle.h"
#include "game/modes/GeneratedBoard.h"
#include "utility/save/SaveData.h"

namespace Brisvan {
namespace {

using Orvik::Save::SaveData;

std::string YearKey(int year) {
    return Orvik::Save::LevelKey(Orvik::Save::kDailyYearPrefix, year);
}

int YearOf(Date date) {
    return static_cast<int>(date.year());
}

} // namespace

std::vector<Date> DailyLevels::CalendarDays() const {
    return LastDays(Now().Utc, kDailyCalendarDays);
}

bool DailyLevels::IsPlayable(Date date) const {
    // 0 is today and a future date is negative. The oldest playable day is kDailyCalendarDays - 1
    // back, which matches the list CalendarDays gives.
    const int back = DaysBetween(date, Now().Utc);
    return back >= 0 && back < kDailyCalendarDays;
}

Date DailyLevels::Selected() const {
    // A choice the calendar has moved past (the game left open for days) falls back to today.
    return selected_ && IsPlayable(*selected_) ? *selected_ : Now().Utc;
}

// A refused date leaves the earlier choice in place.
bool DailyLevels::Select(Date date) {
    if (!IsPlayable(date)) {
        engine::Log::Warning("Daily: " + FormatDate(date) + " is not one of the calendar's days");
        return false;
    }
    selected_ = date;
    return true;
}

// Folds the old one-key-a-day records into the year fields. It is called before cleared days are
// read or marked, and returns at once when no old key is left, so calling it again is cheap.
void DailyLevels::MoveOldDays() const {
    using namespace Orvik::Save;
    const std::vector<std::string> old = SaveData::KeysStartingWith(kDailyClearedPrefix);
    if (old.empty()) return;
    SaveBatch batch;
    std::map<int, YearDays> years;
    int moved = 0;
    for (const std::string& key : old) {
        const std::string_view number = std::string_view(key).substr(kDailyClearedPrefix.size());
        // Exactly eight digits always fit an int, so the stoi below cannot throw.
        if (number.size() != 8 || number.find_first_not_of("0123456789") != std::string_view::npos) continue;
        const std::optional<Date> day = DateFromNumber(std::stoi(std::string(number)));
        if (!day) continue;
        if (SaveData::GetBool(key, false)) {
            auto [it, fresh] = years.try_emplace(YearOf(*day));
            // A year met for the first time starts from its stored field, so days already kept
            // there survive the write after the loop.
            if (fresh) it->second = Year(it->first);
            it->second.set(static_cast<std::size_t>(DayOfYear(*day)));
            ++moved;
        }
        // A key holding false adds no day but is removed as well.
        SaveData::DeleteKey(key);
    }
    for (const auto& [year, days] : years)
        SaveData::SetString(YearKey(year), YearDaysText(days));
    engine::Log::Write("Daily: " + std::to_string(moved) + " cleared days moved from a key each into " +
                       std::to_string(years.size()) + " years");
}

// A year never written gives empty text, which parses as no days and logs nothing. This must not
// call MoveOldDays, which calls it in turn; callers see to that first.
YearDays DailyLevels::Year(int year) const {
    const std::string text = SaveData::GetString(YearKey(year), "");
    if (const std::optional<YearDays> days = ParseYearDays(text, year)) return *days;
    if (text != reportedYear_) {
        reportedYear_ = text;
        engine::Log::Error("Daily: the cleared days of " + std::to_string(year) + " \"" + text.substr(0, 20) +
                           "\" are no days of the year, read as none");
    }
    return {};
}

bool DailyLevels::IsDayCleared(Date date) const {
    MoveOldDays();
    return Year(YearOf(date))[static_cast<std::size_t>(DayOfYear(date))];
}

void DailyLevels::MarkCleared(Date date) {
    MoveOldDays();
    YearDays days = Year(YearOf(date));
    const auto bit = static_cast<std::size_t>(DayOfYear(date));
    // A day cleared again costs no write.
    if (days[bit]) return;
    days.set(bit);
    SaveData::SetString(YearKey(YearOf(date)), YearDaysText(days));
}

void DailyLevels::Opened(Date date) {
    opened_ = date;
    // Settled at opening because the UTC day may turn during play: a board opened at 23:58 and
    // cleared at 00:03 still counts for the streak.
    openedAsToday_ = date == Now().Utc;
}

void DailyLevels::RecordClear(Date date) {
    Orvik::Save::SaveBatch batch;
    // Marked before the test below, so a past day shows as cleared although it leaves the streak
    // alone.
    MarkCleared(date);
    // The board the player opened as the day's counts, whatever the clock reads now.
    const bool daysBoard = date == Now().Utc || (opened_ == date && openedAsToday_);
    if (!daysBoard) return; // a past day is played for itself: the streak is the day's board's alone
    const DailyStreak after = AfterClear(Streak(), date);
    // Against what is stored, not what was read: a damaged value read as another is written right.
    using namespace Orvik::Save;
    // The fallback -1 differs from any streak of 0 or more, so a missing key gets written even
    // when the value is 0.
    if (SaveData::GetInt(kDailyStreak, -1) != after.Streak) SaveData::SetInt(kDailyStreak, after.Streak);
    if (SaveData::GetInt(kDailyBestStreak, -1) != after.Best) SaveData::SetInt(kDailyBestStreak, after.Best);
    const std::string last = FormatDate(*after.LastCleared);
    if (SaveData::GetString(kDailyLastCleared, "") != last) SaveData::SetString(kDailyLastCleared, last);
}

// Counts cleared days backwards from `day`, stopping at the first gap or at `most`. The year's
// field is read again only when the walk crosses into another year. It reads the year fields
// directly, so old keys must have been moved before.
int DailyLevels::ClearedRun(Date day, int most) const {
    int run = 0;
    int year = YearOf(day);
    YearDays days = Year(year);
    while (run < most) {
        if (YearOf(day) != year) {
            year = YearOf(day);
            days = Year(year);
        }
        if (!days[static_cast<std::size_t>(DayOfYear(day))]) break;
        ++run;
        day = AddDays(day, -1);
    }
    return run;
}

void DailyLevels::KeepResult(const DailyResult& result) {
    // The day's first clear is kept, and an earlier day from the calendar never displaces a later
    // day's: the card on coming back is the newest day's.
    const std::string kept = SaveData::GetString(Orvik::Save::kDailyResult, "");
    int keptDay = 0;
    // Reads just the leading day number. Empty text, or text that does not start with a number,
    // fails here and is written over.
    if (std::from_chars(kept.data(), kept.data() + kept.size(), keptDay).ec == std::errc() &&
        keptDay >= DateNumber(result.Day))
        return;
    // The order must match the fields KeptResult reads. Negative values are stored as 0, since
    // KeptResult treats a negative as damage.
    const int fields[] = {result.Width, result.Height,  result.Moves,
                          result.Par,   result.Seconds, result.Hints};
    std::string text = std::to_string(DateNumber(result.Day));
    for (const int field : fields)
        text += " " + std::to_string(std::max(field, 0));
    SaveData::SetString(Orvik::Save::kDailyResult, text);
}

std::optional<DailyResult> DailyLevels::KeptResult(Date date) const {
    const std::string text = SaveData::GetString(Orvik::Save::kDailyResult, "");
    if (text.empty()) return std::nullopt;
    int fields[7] = {}; // the day, then the result
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    bool ok = true;
    for (int i = 0; i < 7 && ok; ++i) {
        // Exactly one space must stand between numbers; the end is tested before the character is
        // read. Once ok is false it stays false, whatever from_chars then finds.
        if (i > 0) ok = at < end && *at++ == ' ';
        const auto [next, error] = std::from_chars(at, end, fields[i]);
        ok = ok && error == std::errc() && fields[i] >= 0;
        at = next;
    }
    // Text left over after the seventh number is damage too. The whole text is checked before the
    // day is compared, so damage is reported whichever date was asked for.
    if (!ok || at != end) {
        if (text != reportedResult_) {
            reportedResult_ = text;
            engine::Log::Error("Daily: the kept result \"" + text.substr(0, 40) +
                               "\" is damaged, read as none");
        }
        return std::nullopt;
    }
    if (fields[0] != DateNumber(date)) return std::nullopt; // another day's
    return DailyResult{.Day = date,
                       .Width = fields[1],
                       .Height = fields[2],
                       .Moves = fields[3],
                       .Par = fields[4],
                       .Seconds = fields[5],
                       .Hints = fields[6]};
}

// Returns the kept streak as far as the cleared days bear it out. It does not look for a gap
// between the last clear and today, so an old streak is still returned here.
DailyStreak DailyLevels::Streak() const {
    using namespace Orvik::Save;
    MoveOldDays();
    DailyStreak kept;
    const Today now = Now();
    const std::string last = SaveData::GetString(kDailyLastCleared, "");
    if (!last.empty()) {
        kept.LastCleared = ParseDate(last);
        // The later of the two dates is the limit because the player's calendar can be a day ahead
        // of UTC.
        std::string problem;
        if (!kept.LastCleared)
            problem = "is no date";
        else if (*kept.LastCleared > std::max(now.Utc, now.Local))
            problem = "is after today";
        if (!problem.empty()) {
            // Dropping the date also brings the streak to 0 below.
            kept.LastCleared.reset();
            if (last != reportedLast_) {
                reportedLast_ = last;
                engine::Log::Error("Daily: the kept last clear \"" + last.substr(0, 20) + "\" " + problem +
                                   ", read as none");
            }
        }
    }
    kept.Streak = SaveData::GetIntIn(kDailyStreak, 0, kMostDailyStreak, 0, "Daily: the kept streak");
    if (!kept.LastCleared) kept.Streak = 0; // a streak with no day to go on from
    if (kept.Streak > 0) {
        // The streak is the cleared days in a row that end on its last day; a store kept by an
        // older game counted the player's own date, a day either side of the board's.
        const Date day = *kept.LastCleared;
        int run = 0;
        // The kept streak caps each count, so this check can lower the number but not raise it.
        // With a streak of 5 ending on 10 March and only the 8th to the 10th cleared, the three
        // starts give 2, 3 and 0, and the streak reads as 3.
        for (const int off : {-1, 0, 1})
            run = std::max(run, ClearedRun(AddDays(day, off), kept.Streak));
        if (run < kept.Streak) {
            // Joins number and date, so a change in either is reported anew.
            const std::string seen = std::to_string(kept.Streak) + " " + last;
            if (seen != reportedRun_) {
                reportedRun_ = seen;
                engine::Log::Error("Daily: the kept streak is " + std::to_string(kept.Streak) + " but only " +
                                   std::to_string(run) + " days in a row up to " + last +
                                   " are cleared, read as " + std::to_string(run));
            }
            // Corrected in the returned value alone; the store keeps its number until RecordClear
            // writes.
            kept.Streak = run;
        }
    }
    // A stored best below the current streak is lifted to it, so Best is never less than Streak.
    kept.Best = std::max(BestDailyStreak(), kept.Streak);
    return kept;
}

engine::Result<BData> DailyLevels::Board(Date date) {
    engine::Result<BData> board = GenerateBoard(DailyOptions(date));
    // Only a board that was made gets a name; a failure goes back to the caller as it came.
    if (board.ok()) board.value().name = "Daily " + FormatDate(date);
    return board;
}

int BestDailyStreak() {
    using namespace Orvik::Save;
    return SaveData::GetIntIn(kDailyBestStreak, 0, kMostDailyStreak, 0, "Daily: the kept best streak");
}

} // namespace Brisvan
