// Calendar days as the daily puzzle sees them: a date read from and written as YYYY-MM-DD, its
// yyyymmdd number (the stored keys and the seed use it), today in UTC (whose board is the day's)
// and in the player's own calendar, and the days a calendar shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brisvan {

using Date = std::chrono::year_month_day;

// Today twice: the board of the day is the UTC date's, the same for everyone at once; the
// player's own date bounds what a stored last clear may be.
struct Today {
    Date Utc;
    Date Local;
};

// The days the game knows: every day that YYYY-MM-DD can write. A clock outside them reads as
// the nearest, so whatever a device's clock says, the daily has a board.
inline constexpr Date kFirstDay{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};
inline constexpr Date kLastDay{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};

// A date written exactly as YYYY-MM-DD (four, two and two digits) that names a real day from
// kFirstDay to kLastDay; nothing for anything else.
std::optional<Date> ParseDate(std::string_view text);
std::string FormatDate(Date date);
// yyyymmdd as an integer (20250302), and back; nothing for a number that names no real day.
int DateNumber(Date date);
std::optional<Date> DateFromNumber(int number);

Date AddDays(Date date, int days);
// Whole days from `from` to `to` (negative when `to` is earlier).
int DaysBetween(Date from, Date to);
// 1 for Monday … 7 for Sunday.
int IsoWeekday(Date date);

// The `count` days that end on `today`, oldest first; none before kFirstDay.
std::vector<Date> LastDays(Date today, int count);

// Today at a moment: whole seconds since 1970-01-01 UTC, and the player's offset from UTC then (in
// seconds, east positive). Both are 64-bit and each day is held to kFirstDay … kLastDay, so any
// clock reading gives a day.
Today TodayAt(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds);
// Today from the device's clock and its time zone, through a 64-bit time_t. The browser's libc has
// a 32-bit one that wraps in January 2038: there the page's own clock is handed in instead.
Today SystemToday();
// One fixed day for both calendars, as a test or a script asks.
inline Today FixedToday(Date date) {
    return {date, date};
}

} // namespace Brisvan
