// Dates as the daily reads and writes them: only a real day in YYYY-MM-DD is one, the yyyymmdd
// number goes both ways, and the calendar's days run across months and leap days.
#include "game/modes/CalendarDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace std::chrono;
using Brisvan::Date;

constexpr Date D(int y, unsigned m, unsigned d) {
    return Date{year{y}, month{m}, day{d}};
}

TEST(CalendarDateTest, OnlyARealDayWrittenInFullParses) {
    EXPECT_EQ(Brisvan::ParseDate("2025-03-02"), D(2025, 3, 2));
    EXPECT_EQ(Brisvan::ParseDate("2024-02-29"), D(2024, 2, 29));
    for (const char* bad :
         {"", "2025-3-02", "2025-03-2", "2025/03/02", "20250302", "2025-02-29", "2025-13-01", "2025-00-10",
          "2025-04-31", "1999-12-31", "+025-03-02", "2025-03-02 ", "２025-03-02", "2025-0x-02", "abcd-ef-gh"})
        EXPECT_FALSE(Brisvan::ParseDate(bad)) << bad;
}

TEST(CalendarDateTest, TextAndNumberGoBothWays) {
    const Date day = D(2031, 11, 7);
    EXPECT_EQ(Brisvan::FormatDate(day), "2031-11-07");
    EXPECT_EQ(Brisvan::ParseDate(Brisvan::FormatDate(day)), day);
    EXPECT_EQ(Brisvan::DateNumber(day), 20311107);
    EXPECT_EQ(Brisvan::DateFromNumber(20311107), day);
    for (const int bad : {0, -20250302, 20250230, 20251301, 2025030, 99999999})
        EXPECT_FALSE(Brisvan::DateFromNumber(bad)) << bad;
}

TEST(CalendarDateTest, DaysCountAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(Brisvan::AddDays(D(2024, 2, 28), 1), D(2024, 2, 29));
    EXPECT_EQ(Brisvan::AddDays(D(2025, 2, 28), 1), D(2025, 3, 1));
    EXPECT_EQ(Brisvan::AddDays(D(2025, 1, 1), -1), D(2024, 12, 31));
    EXPECT_EQ(Brisvan::DaysBetween(D(2024, 12, 31), D(2025, 3, 1)), 60);
    EXPECT_EQ(Brisvan::DaysBetween(D(2025, 3, 1), D(2025, 2, 28)), -1);
    EXPECT_EQ(Brisvan::IsoWeekday(D(2025, 3, 3)), 1); // a Monday
    EXPECT_EQ(Brisvan::IsoWeekday(D(2025, 3, 2)), 7); // a Sunday
}

// Moments as 64-bit seconds: both sides of 2038-01-19T03:14:08Z (where a 32-bit time_t wraps to
// 1901), of midnight in zones east and west, of 1970, and readings no clock should give.
TEST(CalendarDateTest, TodayAtAMomentIsItsDayInUtcAndInThePlayersZone) {
    constexpr std::int64_t kHour = 3600, kWrap = std::int64_t{1} << 31;
    const struct {
        std::int64_t at, offset;
        Date utc, local;
    } cases[] = {
        {kWrap - 1, 0, D(2038, 1, 19), D(2038, 1, 19)},
        {kWrap, 0, D(2038, 1, 19), D(2038, 1, 19)},
        {2183716800, 9 * kHour, D(2039, 3, 14), D(2039, 3, 14)}, // 2039-03-14T12:00Z in Seoul
        {2183716800 + 11 * kHour, 9 * kHour, D(2039, 3, 14), D(2039, 3, 15)},
        {2183716800 - 11 * kHour, -10 * kHour, D(2039, 3, 14), D(2039, 3, 13)},
        {kWrap * 2, 0, D(2106, 2, 7), D(2106, 2, 7)}, // past an unsigned 32 bits too
        {253402300799, 0, D(9999, 12, 31), D(9999, 12, 31)},
        {-1, 0, D(1969, 12, 31), D(1969, 12, 31)},
        {0, 14 * kHour, D(1970, 1, 1), D(1970, 1, 1)},
    };
    for (const auto& c : cases) {
        const Brisvan::Today today = Brisvan::TodayAt(c.at, c.offset);
        EXPECT_EQ(today.Utc, c.utc) << c.at;
        EXPECT_EQ(today.Local, c.local) << c.at << " at " << c.offset;
    }
    // The furthest readings still give real days, never a wrapped or unchecked one.
    for (const std::int64_t at : {INT64_MIN, INT64_MAX})
        for (const std::int64_t offset : {INT64_MIN, std::int64_t{0}, INT64_MAX}) {
            const Brisvan::Today today = Brisvan::TodayAt(at, offset);
            EXPECT_TRUE(today.Utc.ok() && today.Local.ok()) << at << " at " << offset;
            EXPECT_LE(std::abs(Brisvan::DaysBetween(today.Utc, today.Local)), 1);
        }
}

TEST(CalendarDateTest, LastDaysEndOnTodayOldestFirst) {
    const auto days = Brisvan::LastDays(D(2025, 3, 2), 30);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front(), D(2025, 2, 1));
    EXPECT_EQ(days.back(), D(2025, 3, 2));
    for (std::size_t i = 1; i < days.size(); ++i)
        EXPECT_EQ(Brisvan::DaysBetween(days[i - 1], days[i]), 1);
}

} // namespace
