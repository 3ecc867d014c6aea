// The three generators against numbers worked out here from their defining formulas, the
// facade's ranges, and the shared shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "utility/random/ArrayControl.h"
#include "utility/random/MT19937.h"
#include "utility/random/Random.h"
#include "utility/random/Well512.h"

namespace {

using Orvik::ArrayControl;
using Orvik::MT19937;
using Orvik::Random;
using Orvik::Well512;
using Kind = Random::RandomType;

// Square-and-multiply, where unsigned wrap-around supplies the modulus 2^32. For 3 to the power 5
// (binary 101) the result goes 1, 3, 243 while the base goes 3, 9, 81. An exponent of 0 gives 1.
std::uint32_t PowMod32(std::uint32_t base, unsigned exponent) {
    std::uint32_t result = 1;
    for (; exponent != 0; exponent >>= 1, base *= base)
        if (exponent & 1) result *= base;
    return result;
}

// The MT19937 output step. Each line works on the result of the one before, so their order
// matters.
std::uint32_t Temper(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

// Word e of a freshly seeded state, by the closed form rather than the seeding loop.
std::array<std::uint32_t, 624> SeededWords(std::uint32_t seed) {
    std::array<std::uint32_t, 624> words{};
    // Word 623 is the odd seed times 69069 squared, and each lower index has one more factor, up
    // to 69069^625 at word 0. Odd times odd stays odd modulo 2^32, so no word is ever zero.
    for (unsigned e = 0; e < 624; ++e)
        words[e] = (seed | 1u) * PowMod32(69069u, 625 - e);
    return words;
}

// One twist written from the old and new arrays side by side.
std::array<std::uint32_t, 624> Twisted(const std::array<std::uint32_t, 624>& old) {
    std::array<std::uint32_t, 624> now{};
    // Joins the top bit of one word to the low 31 bits of the next.
    const auto mix = [](std::uint32_t hi, std::uint32_t lo) {
        return (hi & 0x80000000u) | (lo & 0x7FFFFFFFu);
    };
    // Ascending order is required. Up to i = 226 the far word comes from the old array (226 + 397
    // = 623); from i = 227 it is one already made in this pass, starting with now[0].
    for (unsigned i = 0; i < 623; ++i) {
        const std::uint32_t far = i + 397 < 624 ? old[i + 397] : now[i + 397 - 624];
        now[i] = far ^ (mix(old[i], old[i + 1]) >> 1) ^ ((old[i + 1] & 1) ? 0x9908B0DFu : 0u);
    }
    // The last word wraps round: its neighbour is the new word 0, and its far word is 623 + 397 -
    // 624 = 396.
    now[623] = now[396] ^ (mix(old[623], now[0]) >> 1) ^ ((now[0] & 1) ? 0x9908B0DFu : 0u);
    return now;
}

TEST(MT19937, SeededWithTheDefaultSeedDrawsTheTemperedWordsThenTheTwistedOnes) {
    MT19937 mt(MT19937::DEFAULT_SEED);
    const auto words = SeededWords(4357);
    EXPECT_EQ(mt.State()[0], 4357u * PowMod32(69069u, 625));
    // The first 624 draws temper the seeded words as they are, with no twist beforehand.
    // std::mt19937 twists first and seeds by another formula, so it could not stand in here.
    for (unsigned i = 0; i < 624; ++i)
        ASSERT_EQ(mt.RandomInt(), Temper(words[i])) << "draw " << i + 1;

    // Draw 625 is the first after the reload, and the next 623 walk the twisted state.
    const auto twisted = Twisted(words);
    for (unsigned i = 0; i < 624; ++i)
        ASSERT_EQ(mt.RandomInt(), Temper(twisted[i])) << "draw " << 625 + i;
    // Draw 1249 needs a second reload, which shows that the twist works on its own output too.
    EXPECT_EQ(mt.RandomInt(), Temper(Twisted(twisted)[0]));
}

// Seeding forces the lowest bit on, so 1000 and 1001 fill the same state, while SeedValue still
// reports the number that was passed in.
TEST(MT19937, EvenSeedsShareTheirOddNeighboursSequence) {
    MT19937 even(1000), odd(1001);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(even.RandomInt(), odd.RandomInt());
    EXPECT_EQ(even.SeedValue(), 1000u);
}

TEST(MT19937, RandomRangeMapsTheSignedDrawIntoBothEnds) {
    struct Case {
        int lo, hi;
    };
    for (const Case c :
         {Case{0, 9}, Case{-5, 5}, Case{100, 100}, Case{-1000, -990}, Case{INT_MIN, INT_MAX}}) {
        // Restarting for each range keeps draw i + 1 lined up with words[i].
        MT19937 mt(4357);
        const auto words = SeededWords(4357);
        // Both ends count, hence the + 1. The full int range has 2^32 values, which needs 64 bits.
        const std::int64_t n = static_cast<std::int64_t>(c.hi) - c.lo + 1;
        for (unsigned i = 0; i < 50; ++i) {
            const auto r = static_cast<std::int32_t>(Temper(words[i]));
            // The remainder takes the sign of the draw and its magnitude is used. For -5..5, n is
            // 11: a draw of -13 leaves -2, which becomes 2 and gives -3.
            const std::int64_t rem = r % n;
            EXPECT_EQ(mt.RandomRange(c.lo, c.hi), c.lo + (rem < 0 ? -rem : rem)) << c.lo << ".." << c.hi;
        }
    }
}

// The same arguments mean different ranges: 3 and 4 from the generator, just 3 from the facade.
// Code moving from one to the other has to adjust its upper bound.
TEST(MT19937, RangeIncludesItsUpperEndWhileTheFacadeExcludesIt) {
    MT19937 mt(4357);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(mt.RandomRange(3, 4));
    EXPECT_EQ(seen, (std::set<int>{3, 4}));

    Random facade(Kind::MT19937);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(facade.RandomRange(3, 4), 3u);
}

// The state must be read before any draw, since Next rewrites it. The negative seed wraps modulo
// 2^32, so -12345 seeds the platform generator with 4294954951.
TEST(Well512, InitTakesSixteenDrawsOfTheDefaultGenerator) {
    Well512 well(-12345);
    engine::RandomSource platform(static_cast<std::uint32_t>(-12345));
    for (std::uint32_t word : well.State())
        EXPECT_EQ(word, static_cast<std::uint32_t>(platform.Next31()));
}

TEST(Well512, NextFollowsTheWellRecurrence) {
    Well512 well(99);
    // A copy taken before the first draw; from here both sides advance independently and must
    // agree at every step.
    std::array<std::uint32_t, 16> s = well.State();
    unsigned index = 0;
    for (int draw = 0; draw < 100; ++draw) {
        std::uint32_t a = s[index], c = s[(index + 13) % 16];
        const std::uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
        c = s[(index + 9) % 16];
        c ^= c >> 11;
        // Stores the new word and reloads a with it, so d below is built from the new value, not
        // the old one.
        a = s[index] = b ^ c;
        const std::uint32_t d = a ^ ((a << 5) & 0xDA442D20u);
        // Adding 15 modulo 16 steps back by one without going negative: 0 becomes 15. The word
        // there is read into a before it is overwritten.
        index = (index + 15) % 16;
        a = s[index];
        s[index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
        ASSERT_EQ(well.Next(), s[index]) << "draw " << draw + 1;
    }
}

TEST(Well512, RangesStayInsideTheirBounds) {
    struct Case {
        int min, max;
    };
    Well512 well(7);
    // The last range spans 2147483647 values, the largest width an int can hold.
    for (const Case c :
         {Case{0, 1}, Case{5, 6}, Case{-10, 10}, Case{-3, -1}, Case{INT_MIN / 2, INT_MAX / 2}}) {
        for (int i = 0; i < 500; ++i) {
            // Next returns an unsigned value, so a negative result has to be cast back before it
            // is compared.
            const auto v = static_cast<int>(well.Next(c.min, c.max));
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    // 1 can yield nothing but 0, and 0x80000000 lies above INT_MAX, so the bound has to be handled
    // as unsigned.
    for (std::uint32_t max : {1u, 2u, 7u, 0x80000000u}) {
        for (int i = 0; i < 500; ++i)
            ASSERT_LT(well.Next(max), max);
    }
}

// Every value of a small range turns up, and nothing outside it, for each kind of generator.
TEST(Random, EveryKindDrawsExactlyTheHalfOpenRange) {
    struct Case {
        int min, max;
    };
    for (Kind kind : {Kind::Default, Kind::Well512, Kind::MT19937}) {
        Random random(kind, 2024);
        for (const Case c : {Case{3, 4}, Case{0, 2}, Case{-3, 3}}) {
            std::set<int> seen;
            // 500 draws over at most six values make a missing value vanishingly unlikely, and the
            // fixed seed makes the outcome the same on each run.
            for (int i = 0; i < 500; ++i)
                seen.insert(static_cast<int>(random.RandomRange(c.min, c.max)));
            std::set<int> expected;
            for (int v = c.min; v < c.max; ++v)
                expected.insert(v);
            EXPECT_EQ(seen, expected)
                << "kind " << static_cast<int>(kind) << " [" << c.min << ", " << c.max << ")";
        }
        for (int i = 0; i < 500; ++i)
            ASSERT_LT(random.RandomRange(6), 6u);
    }
}

// The 30 draws leave Well512's index at 2 rather than 0, so an Init that refilled the words but
// kept the position would fail here.
TEST(Random, InitRestartsTheChosenGenerator) {
    for (Kind kind : {Kind::Default, Kind::Well512, Kind::MT19937}) {
        Random used(kind);
        for (int i = 0; i < 30; ++i)
            used.RandomInt();
        used.Init(-77);
        Random fresh(kind, -77);
        for (int i = 0; i < 30; ++i)
            ASSERT_EQ(used.RandomInt(), fresh.RandomInt()) << static_cast<int>(kind);
    }
}

// Each pair draws once per pass to stay in step. The default kind yields 31-bit values, while the
// other two pass on their generator's full 32-bit word.
TEST(Random, KindsForwardToTheirGenerators) {
    Random def(Kind::Default, 5), well(Kind::Well512, 5), mt(Kind::MT19937, 5);
    engine::RandomSource platform(5);
    Well512 w(5);
    MT19937 m(5);
    for (int i = 0; i < 50; ++i) {
        const std::uint32_t d = def.RandomInt();
        EXPECT_LT(d, 0x80000000u);
        EXPECT_EQ(d, static_cast<std::uint32_t>(platform.Next31()));
        EXPECT_EQ(well.RandomInt(), w.Next());
        EXPECT_EQ(mt.RandomInt(), m.RandomInt());
    }
}

// An empty or reversed range returns its lower bound, or 0 for the one-argument form, and logs one
// line for each call: four calls, four lines.
TEST(Random, OutOfContractRangesAreLoggedNotFatal) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    Random random(Kind::Well512);
    EXPECT_EQ(random.RandomRange(0), 0u);
    EXPECT_EQ(random.RandomRange(4, 4), 4u);
    EXPECT_EQ(static_cast<int>(Random(Kind::MT19937).RandomRange(-2, INT_MIN)), -2);
    EXPECT_EQ(Well512(1).Next(0u), 0u);
    ASSERT_EQ(log.Lines().size(), 4u);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.rfind("Orv:: ", 0), 0u) << line;
}

class ArrayControlTest : public ::testing::Test {
protected:
    static constexpr int kSeed = 31337;
    // The shared generator outlives each test, so it is reseeded here; otherwise results would
    // depend on which tests ran before. The tests mirror it with a separate Well512 of the same
    // seed.
    void SetUp() override { ArrayControl::rand().Init(kSeed); }
};

TEST_F(ArrayControlTest, ShufflingFewerThanTwoElementsDrawsNothing) {
    std::vector<int> none, one{42};
    ArrayControl::Shuffle(none);
    ArrayControl::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    // The shared generator's next value equals the first one of a fresh generator, so neither
    // shuffle used up a draw.
    EXPECT_EQ(ArrayControl::rand().RandomInt(), Random(Kind::Well512, kSeed).RandomInt());
}

TEST_F(ArrayControlTest, ShuffleSwapsFromTheBackWithTheSharedDraws) {
    std::vector<int> items(40);
    std::iota(items.begin(), items.end(), 0);
    const std::vector<int> original = items;
    std::vector<int> expected = items;
    Random mirror(Kind::Well512, kSeed);
    for (std::size_t n = expected.size(); n > 1;) {
        // The draw covers all n unsettled elements, the last included, so it must come before the
        // decrement. When k is that last one, the swap leaves it in place. Forty items take 39
        // draws.
        const std::size_t k = mirror.RandomRange(static_cast<int>(n));
        --n;
        std::swap(expected[k], expected[n]);
    }

    ArrayControl::Shuffle(items);
    EXPECT_EQ(items, expected);
    EXPECT_NE(items, original);
    // Sorting back to 0..39 shows that nothing was lost or duplicated.
    std::sort(items.begin(), items.end());
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(items[i], i);
}

TEST_F(ArrayControlTest, ArraysAndSpansShuffleAsListsDo) {
    std::array<int, 12> array{};
    std::iota(array.begin(), array.end(), 0);
    std::vector<int> list(array.begin(), array.end());
    ArrayControl::Shuffle(array);
    // Reseeding between the two shuffles gives both the same draws; without it the orders would
    // differ.
    ArrayControl::rand().Init(kSeed);
    ArrayControl::Shuffle(std::span<int>(list));
    EXPECT_TRUE(std::equal(array.begin(), array.end(), list.begin()));
    EXPECT_TRUE(std::is_permutation(array.begin(), array.end(),
                                    std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}.begin()));
}

TEST_F(ArrayControlTest, RandomObjPicksTheDrawnIndex) {
    const std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    Random mirror(Kind::Well512, kSeed);
    // Each pick costs exactly one draw over the list's size, or the mirror would fall out of step.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(ArrayControl::RandomObj(list), list[mirror.RandomRange(5)]);
    const std::array<int, 1> single{9};
    EXPECT_EQ(ArrayControl::RandomObj(single), 9);

    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // With nothing to pick, the result is the element type's zero value and a log line.
    EXPECT_EQ(ArrayControl::RandomObj(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains("Orv:: "));
}

// A tick is 100 nanoseconds, so a second adds 10,000,000; the sub argument is already in ticks and
// is added as is, as the case with 5 shows.
TEST(ArrayControl, LocalTicksCountFromYearOne) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t sub, ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000},
        {1970, 1, 1, 0, 0, 1, 5, 621355968010000005},
        {2024, 1, 1, 0, 0, 0, 0, 638396640000000000},
        // 2000 is a leap year, so 1 March comes 60 days after 1 January.
        {2000, 3, 1, 12, 30, 0, 0, 630822816000000000 + (60LL * 86400 + 45000) * 10000000},
    };
    for (const Case& c : cases) {
        // Weekday and day of year stay zero, so the result has to come from the six fields set
        // below.
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so year 1 is stored as -1899.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        EXPECT_EQ(ArrayControl::LocalTicks(local, c.sub), c.ticks)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

} // namespace
