// Dates as the daily reads and writes them: only a real day in YYYY-MM-DD is one, the yyyymmdd
// number goes both ways, and the calendar's days run across months and leap days.
#include "game/modes/CalendarDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using namespace std::chrono;
using Brisvan::Date;

// Nothing here checks that the day exists, so expected values must be real days.
constexpr Date D(int y, unsigned m, unsigned d) {
    return Date{year{y}, month{m}, day{d}};
}

TEST(CalendarDateTest, OnlyARealDayWrittenInFullParses) {
    EXPECT_EQ(Brisvan::ParseDate("2025-03-02"), D(2025, 3, 2));
    EXPECT_EQ(Brisvan::ParseDate("2024-02-29"), D(2024, 2, 29));
    // Every day the four digits can write is one, before 2000 as after.
    EXPECT_EQ(Brisvan::ParseDate("1999-12-31"), D(1999, 12, 31));
    EXPECT_EQ(Brisvan::ParseDate("1970-01-01"), D(1970, 1, 1));
    EXPECT_EQ(Brisvan::ParseDate("0001-01-01"), Brisvan::kFirstDay);
    EXPECT_EQ(Brisvan::ParseDate("9999-12-31"), Brisvan::kLastDay);
    for (const char* bad : {"", "2025-3-02", "2025-03-2", "2025/03/02", "20250302", "2025-02-29",
                            "2025-13-01", "2025-00-10", "2025-04-31", "0000-12-31", "10000-01-01",
                            "+025-03-02", "2025-03-02 ", "２025-03-02", "2025-0x-02", "abcd-ef-gh"})
        EXPECT_FALSE(Brisvan::ParseDate(bad)) << bad;
}

TEST(CalendarDateTest, TextAndNumberGoBothWays) {
    const Date day = D(2031, 11, 7);
    EXPECT_EQ(Brisvan::FormatDate(day), "2031-11-07");
    EXPECT_EQ(Brisvan::ParseDate(Brisvan::FormatDate(day)), day);
    EXPECT_EQ(Brisvan::DateNumber(day), 20311107);
    EXPECT_EQ(Brisvan::DateFromNumber(20311107), day);
    EXPECT_EQ(Brisvan::DateFromNumber(19991231), D(1999, 12, 31));
    EXPECT_EQ(Brisvan::DateFromNumber(Brisvan::DateNumber(Brisvan::kFirstDay)), Brisvan::kFirstDay);
    EXPECT_EQ(Brisvan::DateFromNumber(Brisvan::DateNumber(Brisvan::kLastDay)), Brisvan::kLastDay);
    for (const int bad : {0, -20250302, 20250230, 20251301, 2025030, 99999999, 1231, 100000101})
        EXPECT_FALSE(Brisvan::DateFromNumber(bad)) << bad;
}

// Whatever the clock says, today is a day the daily has a board for: the ends of a 64-bit clock
// read as the first and last days, and the player's day stays within one of the UTC day.
TEST(CalendarDateTest, TodayIsADayTheGameKnowsForAnyClockReading) {
    const struct {
        std::int64_t seconds;
        Date utc;
    } readings[] = {
        {0, D(1970, 1, 1)},
        {-1, D(1969, 12, 31)},
        {-2147483648LL, D(1901, 12, 13)},
        {2147483648LL, D(2038, 1, 19)},
        {946684799, D(1999, 12, 31)},
        {253402300799LL, D(9999, 12, 31)},
        {253402300800LL, Brisvan::kLastDay},  // 10000-01-01
        {-62135596801LL, Brisvan::kFirstDay}, // the last second of the year 0
        {std::numeric_limits<std::int64_t>::max(), Brisvan::kLastDay},
        {std::numeric_limits<std::int64_t>::min(), Brisvan::kFirstDay},
    };
    for (const auto& [seconds, utc] : readings) {
        const Brisvan::Today today = Brisvan::TodayAt(seconds, 0);
        EXPECT_EQ(today.Utc, utc) << seconds;
        ASSERT_TRUE(today.Local.ok()) << seconds;
        EXPECT_LE(std::abs(Brisvan::DaysBetween(today.Utc, today.Local)), 1) << seconds;
        EXPECT_GE(Brisvan::DaysBetween(Brisvan::kFirstDay, today.Local), 0) << seconds;
        EXPECT_GE(Brisvan::DaysBetween(today.Local, Brisvan::kLastDay), 0) << seconds;
    }
}

TEST(CalendarDateTest, DaysCountAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(Brisvan::AddDays(D(2024, 2, 28), 1), D(2024, 2, 29));
    EXPECT_EQ(Brisvan::AddDays(D(2025, 2, 28), 1), D(2025, 3, 1));
    EXPECT_EQ(Brisvan::AddDays(D(2025, 1, 1), -1), D(2024, 12, 31));
    // 31 days of January, 28 of February and 1 of March make 60; an earlier second date gives a
    // negative count.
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
    // The calendar offers no day before the first there is.
    EXPECT_EQ(Brisvan::LastDays(D(1, 1, 3), 30), (std::vector{D(1, 1, 1), D(1, 1, 2), D(1, 1, 3)}));
    EXPECT_EQ(Brisvan::LastDays(Brisvan::kFirstDay, 30), std::vector{Brisvan::kFirstDay});
    EXPECT_EQ(Brisvan::LastDays(D(2000, 1, 1), 30).front(), D(1999, 12, 3));
}

} // namespace
