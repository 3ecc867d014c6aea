/*
 * Turns days into text, yyyymmdd numbers and day counts and back, and reads a clock as a day. Text
 * and numbers both pass through MakeDate, the one gate that refuses days that do not exist or lie
 * outside the calendar. Clock readings go through TodayAt, which clamps instead of refusing, so it
 * has a day for whatever the clock says.
 */
#include "game/modes/CalendarDate.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace Brisvan {
namespace {

using namespace std::chrono;

constexpr int kFirstYear = static_cast<int>(kFirstDay.year()), kLastYear = static_cast<int>(kLastDay.year());

// from_chars alone would take a leading minus and stop quietly at the first character that is no
// digit, so each character is checked first. A number too big for an int comes back as false.
bool Digits(std::string_view text, int& value) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

std::optional<Date> MakeDate(int y, int m, int d) {
    if (y < kFirstYear || y > kLastYear) return std::nullopt;
    const Date date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // The month and day types keep only small values, so an out-of-range number such as 257 may be
    // stored as another one. Testing m and d as plain ints catches that; date.ok() then refuses
    // days like 30 February.
    if (m < 1 || m > 12 || d < 1 || d > 31 || !date.ok()) return std::nullopt;
    return date;
}

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

std::int64_t FirstSecondOf(Date date) {
    // Widened to 64 bits before multiplying: the calendar's last day is about 2.9 million days
    // after 1970, some 250 billion seconds, far past a 32-bit int.
    return static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * kSecondsPerDay;
}

// The day holding a moment, counted in whole days from 1970 (rounded down before it).
Date DayOf(std::int64_t unixSeconds) {
    std::int64_t days = unixSeconds / kSecondsPerDay;
    // Division truncates towards zero: second -1 gives day 0 with remainder -1, and the step down
    // makes it day -1, 31 December 1969.
    if (unixSeconds % kSecondsPerDay < 0) --days;
    return Date{sys_days{std::chrono::days{static_cast<std::chrono::days::rep>(days)}}};
}

} // namespace

std::optional<Date> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!Digits(text.substr(0, 4), y) || !Digits(text.substr(5, 2), m) || !Digits(text.substr(8, 2), d))
        return std::nullopt;
    return MakeDate(y, m, d);
}

std::string FormatDate(Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

int DateNumber(Date date) {
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

std::optional<Date> DateFromNumber(int number) {
    if (number <= 0) return std::nullopt;
    // 20250302 splits into 2025, 202503 % 100 = 3 and 2.
    return MakeDate(number / 10000, number / 100 % 100, number % 100);
}

Date AddDays(Date date, int days) {
    return Date{sys_days{date} + std::chrono::days{days}};
}

int DaysBetween(Date from, Date to) {
    return static_cast<int>((sys_days{to} - sys_days{from}).count());
}

int IsoWeekday(Date date) {
    return static_cast<int>(weekday{sys_days{date}}.iso_encoding());
}

std::vector<Date> LastDays(Date today, int count) {
    std::vector<Date> days;
    const int known = DaysBetween(kFirstDay, today) + 1; // the calendar starts somewhere
    // With today 0001-01-03, known is 3, so asking for 30 days gives three. A count of 0 or less
    // starts below zero and gives an empty list.
    for (int back = std::min(count, known) - 1; back >= 0; --back)
        days.push_back(AddDays(today, -back));
    return days;
}

Today TodayAt(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
    // No zone lies a day or more from UTC. The moment is held to the calendar's days first, so
    // adding the offset cannot overflow, and both days stay within kFirstDay … kLastDay.
    const std::int64_t offset =
        std::clamp<std::int64_t>(utcOffsetSeconds, -kSecondsPerDay + 1, kSecondsPerDay - 1);
    const std::int64_t first = FirstSecondOf(kFirstDay);
    const std::int64_t last = FirstSecondOf(kLastDay) + kSecondsPerDay - 1;
    const std::int64_t now = std::clamp(unixSeconds, first, last);
    // At 23:30 UTC an offset of 3600 puts Local on the day after Utc.
    return {DayOf(now), DayOf(std::clamp(now + offset, first, last))};
}

Today SystemToday() {
    const std::int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const auto at = static_cast<std::time_t>(now);
    std::tm local{};
    // A time_t too narrow for the moment does not convert back to the same number. Then, or when
    // the local time cannot be had, the offset is 0 and both days are the UTC one.
    if (static_cast<std::int64_t>(at) != now || localtime_r(&at, &local) == nullptr) return TodayAt(now, 0);
    return TodayAt(now, local.tm_gmtoff);
}

} // namespace Brisvan
