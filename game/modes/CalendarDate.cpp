#include "game/modes/CalendarDate.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace Brisvan {
namespace {

using namespace std::chrono;

constexpr int kFirstYear = static_cast<int>(kFirstDay.year()), kLastYear = static_cast<int>(kLastDay.year());

bool Digits(std::string_view text, int& value) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

std::optional<Date> MakeDate(int y, int m, int d) {
    if (y < kFirstYear || y > kLastYear) return std::nullopt;
    const Date date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (m < 1 || m > 12 || d < 1 || d > 31 || !date.ok()) return std::nullopt;
    return date;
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
    for (int back = std::min(count, known) - 1; back >= 0; --back)
        days.push_back(AddDays(today, -back));
    return days;
}

Today TodayAt(std::int64_t seconds) {
    // The UTC day by whole days in 64 bits, so no clock reading overflows on its way.
    constexpr std::int64_t kDay = 86400;
    constexpr std::int64_t first = sys_days{kFirstDay}.time_since_epoch().count();
    constexpr std::int64_t last = sys_days{kLastDay}.time_since_epoch().count();
    const std::int64_t whole = seconds / kDay - (seconds % kDay < 0 ? 1 : 0);
    const Date utc{sys_days{days{static_cast<int>(std::clamp(whole, first, last))}}};
    // The player's day from the libc's time zone (the browser's answers from the page's Date),
    // where it can say; the UTC day where it cannot.
    Date local = utc;
    std::tm t{};
    const auto now = static_cast<std::time_t>(seconds);
    if (static_cast<std::int64_t>(now) == seconds && localtime_r(&now, &t) != nullptr) {
        const std::int64_t y = std::int64_t{t.tm_year} + 1900;
        if (y < kFirstYear)
            local = kFirstDay;
        else if (y > kLastYear)
            local = kLastDay;
        else
            local = Date{year{static_cast<int>(y)}, month{static_cast<unsigned>(t.tm_mon + 1)},
                         day{static_cast<unsigned>(t.tm_mday)}};
        if (!local.ok()) local = utc;
    }
    return {utc, local};
}

Today SystemToday() {
    return TodayAt(static_cast<std::int64_t>(std::time(nullptr)));
}

} // namespace Brisvan
