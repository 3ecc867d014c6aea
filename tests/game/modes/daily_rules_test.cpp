// The daily's rules as plain values: the seed and board a day gets, the streak over days, and
// the shared text of a clear with its row of squares.
#include <gtest/gtest.h>

#include <set>

#include "game/modes/DailyPuzzle.h"
#include "game/modes/DailyShare.h"
#include "game/modes/DailyStreak.h"

namespace {

using namespace std::chrono;
using Brisvan::DailyStreak;
using Brisvan::Date;

constexpr Date D(int y, unsigned m, unsigned d) {
    return Date{year{y}, month{m}, day{d}};
}

TEST(DailyPuzzleTest, TheSeedIsPinnedAndNextDaysAreFarApart) {
    // Pinned: every player, platform and build must get these very seeds.
    EXPECT_EQ(Brisvan::DailySeed(D(2025, 3, 2)), 0x0C79D451u);
    EXPECT_EQ(Brisvan::DailySeed(D(2025, 3, 3)), 0x06FE37F0u);
    EXPECT_EQ(Brisvan::DailySeed(D(2000, 1, 1)), 0xC8B26DC1u);
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 400; ++i)
        seeds.insert(Brisvan::DailySeed(Brisvan::AddDays(D(2025, 1, 1), i)));
    EXPECT_EQ(seeds.size(), 400u);
    const std::uint32_t a = Brisvan::DailySeed(D(2025, 3, 2)), b = Brisvan::DailySeed(D(2025, 3, 3));
    EXPECT_GE(__builtin_popcount(a ^ b), 8); // not neighbours
}

TEST(DailyPuzzleTest, TheWeekGrowsFromSmallAndStraightToTheLargestOnSunday) {
    const Date monday = D(2025, 3, 3);
    int side = 0;
    for (int i = 0; i < 7; ++i) {
        const Brisvan::GenerateOptions o = Brisvan::DailyOptions(Brisvan::AddDays(monday, i));
        EXPECT_GE(o.width, side) << "day " << i;
        EXPECT_EQ(o.width, o.height);
        EXPECT_LE(o.width, Brisvan::kMaxGeneratedSide);
        EXPECT_EQ(o.seed, Brisvan::DailySeed(Brisvan::AddDays(monday, i)));
        side = o.width;
    }
    const Brisvan::GenerateOptions mon = Brisvan::DailyOptions(monday);
    EXPECT_EQ(mon.mix, Brisvan::StubMix::Straight);
    EXPECT_FALSE(mon.junctions);
    const Brisvan::GenerateOptions sun = Brisvan::DailyOptions(Brisvan::AddDays(monday, 6));
    EXPECT_EQ(sun.width, 8);
    EXPECT_EQ(sun.mix, Brisvan::StubMix::Mixed);
    EXPECT_TRUE(sun.junctions);
    // The same weekday a week on has the same shape and another board.
    const Brisvan::GenerateOptions next = Brisvan::DailyOptions(Brisvan::AddDays(monday, 7));
    EXPECT_EQ(next.width, mon.width);
    EXPECT_NE(next.seed, mon.seed);
}

TEST(DailyStreakTest, ConsecutiveDaysCountAndAMissedDayStartsAgain) {
    const Date day = D(2025, 2, 27);
    DailyStreak s;
    s = Brisvan::AfterClear(s, day);
    EXPECT_EQ(s, (DailyStreak{day, 1, 1}));
    EXPECT_EQ(Brisvan::AfterClear(s, day), s); // the same day twice counts once
    s = Brisvan::AfterClear(s, Brisvan::AddDays(day, 1));
    s = Brisvan::AfterClear(s, Brisvan::AddDays(day, 2)); // across the month's end
    EXPECT_EQ(s.Streak, 3);
    EXPECT_EQ(Brisvan::AfterClear(s, Brisvan::AddDays(day, 2)), s)
        << "a second clear that day keeps the streak";
    EXPECT_EQ(Brisvan::CurrentStreak(s, Brisvan::AddDays(day, 2)), 3);
    EXPECT_EQ(Brisvan::CurrentStreak(s, Brisvan::AddDays(day, 3)), 3); // today may still keep it going
    EXPECT_EQ(Brisvan::CurrentStreak(s, Brisvan::AddDays(day, 4)), 0); // a day missed
    s = Brisvan::AfterClear(s, Brisvan::AddDays(day, 4));
    EXPECT_EQ(s, (DailyStreak{Brisvan::AddDays(day, 4), 1, 3})); // the best stays
    // A clock set back starts a new streak rather than counting backwards.
    EXPECT_EQ(Brisvan::AfterClear(s, day).Streak, 1);
    EXPECT_EQ(Brisvan::CurrentStreak(s, day), 0);
    EXPECT_EQ(Brisvan::CurrentStreak({}, day), 0);
}

TEST(DailyShareTest, TheMarkTellsHowCloseToParItCame) {
    struct Case {
        int moves, par, filled;
    };
    for (const Case c : {Case{12, 12, 5},
                         {13, 12, 4},
                         {14, 12, 4},
                         {15, 12, 3},
                         {24, 12, 1},
                         {500, 12, 1},
                         {0, 0, 5},
                         {3, 0, 1},
                         {10, 10, 5},
                         {12, 10, 4}})
        EXPECT_EQ(Brisvan::ParMarkFilled(c.moves, c.par), c.filled) << c.moves << " / " << c.par;
    EXPECT_EQ(Brisvan::ParMark(15, 12), "\U0001F7E7\U0001F7E7\U0001F7E7\u2B1C\u2B1C");
}

TEST(DailyShareTest, TheTextFillsEveryFieldAndTheClockReadsAsMinutes) {
    EXPECT_EQ(Brisvan::ClockText(0), "0:00");
    EXPECT_EQ(Brisvan::ClockText(65), "1:05");
    EXPECT_EQ(Brisvan::ClockText(3723), "1:02:03");
    EXPECT_EQ(Brisvan::ClockText(-4), "0:00");
    const Brisvan::DailyResult result{D(2025, 3, 2), 8, 7, 14, 12, 83, 1};
    EXPECT_EQ(Brisvan::DailyShareText("{title} {date} {size} {moves}/{par} {time} {hints} {mark} {date}",
                                      "Brisvan 2", result),
              "Brisvan 2 2025-03-02 8\u00D77 14/12 1:23 1 \U0001F7E7\U0001F7E7\U0001F7E7\U0001F7E7\u2B1C "
              "2025-03-02");
}

} // namespace
