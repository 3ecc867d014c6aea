// The wall clock through the page's Date. This build's libc has a 32-bit time_t, which wraps on
// 2038-01-19 (time(), gettimeofday() and the standard clocks all read through it); the page's
// milliseconds are read here as 64-bit seconds instead.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct WallTime {
    std::int64_t unixSeconds = 0;      // since 1970-01-01 UTC
    std::int64_t utcOffsetSeconds = 0; // the page's time zone at that moment, east positive
};

WallTime ReadWallTime();

// The moment in UTC as 20390314T120000Z, for the names of kept-aside saves.
std::string UtcStamp();

} // namespace platform
