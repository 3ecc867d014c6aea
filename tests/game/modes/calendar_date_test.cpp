// Dates as the daily reads and writes them: only a real day in YYYY-MM-DD is one, the yyyymmdd
// number goes both ways, and the calendar's days run across months and leap days.
#include "game/modes/CalendarDate.h"

#include <gtest/gtest.h>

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
    // Most entries break the form or name no real day, but 1999-12-31 is both well formed and
    // real, so its refusal pins a lower limit on the year. "+025-03-02" has the right length, so a
    // length check alone would let it through.
    for (const char* bad :
         {"", "2025-3-02", "2025-03-2", "2025/03/02", "20250302", "2025-02-29", "2025-13-01", "2025-00-10",
          "2025-04-31", "1999-12-31", "+025-03-02", "2025-03-02 ", "２025-03-02", "2025-0x-02", "abcd-ef-gh"})
        EXPECT_FALSE(Brisvan::ParseDate(bad)) << bad;
}

TEST(CalendarDateTest, TextAndNumberGoBothWays) {
    const Date day = D(2031, 11, 7);
    EXPECT_EQ(Brisvan::FormatDate(day), "2031-11-07");
    EXPECT_EQ(Brisvan::ParseDate(Brisvan::FormatDate(day)), day);
    // 2031 * 10000 + 11 * 100 + 7 = 20311107.
    EXPECT_EQ(Brisvan::DateNumber(day), 20311107);
    EXPECT_EQ(Brisvan::DateFromNumber(20311107), day);
    // 2025030 is one digit short and would split into year 202, month 50, day 30.
    for (const int bad : {0, -20250302, 20250230, 20251301, 2025030, 99999999})
        EXPECT_FALSE(Brisvan::DateFromNumber(bad)) << bad;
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

TEST(CalendarDateTest, LastDaysEndOnTodayOldestFirst) {
    const auto days = Brisvan::LastDays(D(2025, 3, 2), 30);
    // Stops here on a wrong size, since front() and back() need a non-empty vector.
    ASSERT_EQ(days.size(), 30u);
    // Today counts as one of the 30: two days of March and 28 of February.
    EXPECT_EQ(days.front(), D(2025, 2, 1));
    EXPECT_EQ(days.back(), D(2025, 3, 2));
    for (std::size_t i = 1; i < days.size(); ++i)
        EXPECT_EQ(Brisvan::DaysBetween(days[i - 1], days[i]), 1);
}

} // namespace
