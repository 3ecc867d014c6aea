#include "platform/web/WebClock.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

// The JavaScript in EM_JS is not C++.
// clang-format off
EM_JS(double, brisvan2_date_now, (), { return Date.now(); });
EM_JS(double, brisvan2_utc_offset_minutes, (double ms), { return -new Date(ms).getTimezoneOffset(); });
// clang-format on

// The furthest a Date reaches either side of 1970, in milliseconds.
constexpr double kDateLimitMs = 8.64e15;

} // namespace

WallTime ReadWallTime() {
    double ms = brisvan2_date_now();
    if (!std::isfinite(ms)) ms = 0;
    ms = std::clamp(ms, -kDateLimitMs, kDateLimitMs);
    double offset = brisvan2_utc_offset_minutes(ms);
    if (!std::isfinite(offset)) offset = 0;
    offset = std::clamp(offset, -24.0 * 60, 24.0 * 60);
    return {static_cast<std::int64_t>(std::floor(ms / 1000)), static_cast<std::int64_t>(offset) * 60};
}

std::string UtcStamp() {
    using namespace std::chrono;
    // Four digits of year, as the desktop's stamps: 1970 to 9999.
    constexpr std::int64_t kLast = 253402300799; // 9999-12-31T23:59:59Z
    const sys_seconds at{seconds{std::clamp<std::int64_t>(ReadWallTime().unixSeconds, 0, kLast)}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

} // namespace platform
