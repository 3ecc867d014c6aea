// The endless run's steps: the boards grow a side every few clears from 3 × 3 to the largest,
// then get busier, never smaller or simpler; each board of a run has its own seed.
#include "game/modes/EndlessRun.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int Busyness(const Brisvan::GenerateOptions& o) {
    return (o.junctions ? 1 : 0) + (o.mix != Brisvan::StubMix::Straight ? 2 : 0) + o.fixed * 4;
}

TEST(EndlessRunTest, StartsSmallGrowsEveryFewClearsAndThenGetsBusier) {
    EXPECT_EQ(Brisvan::EndlessOptions(7, 0).width, 3);
    EXPECT_EQ(Brisvan::EndlessOptions(7, Brisvan::kClearsPerStep - 1).width, 3);
    EXPECT_EQ(Brisvan::EndlessOptions(7, Brisvan::kClearsPerStep).width, 4);
    EXPECT_EQ(Brisvan::EndlessOptions(7, -5).width, 3); // a damaged count plays as a fresh run
    Brisvan::GenerateOptions last = Brisvan::EndlessOptions(7, 0);
    for (int count = 1; count < 200; ++count) {
        const Brisvan::GenerateOptions o = Brisvan::EndlessOptions(7, count);
        EXPECT_EQ(o.width, o.height);
        EXPECT_GE(o.width, last.width) << count;
        if (o.width == last.width) {
            EXPECT_GE(Busyness(o), Busyness(last)) << count;
        }
        last = o;
    }
    EXPECT_EQ(last.width, Brisvan::kEndlessSteps.back().Side);
    EXPECT_TRUE(last.junctions);
    EXPECT_NE(last.mix, Brisvan::StubMix::Straight);
    EXPECT_GT(last.fixed, 0);
}

TEST(EndlessRunTest, EveryBoardOfARunAndEveryRunHasItsOwnSeed) {
    std::set<std::uint32_t> seeds;
    for (std::uint32_t run : {1u, 2u, 0x7FFFFFFFu})
        for (int count = 0; count < 100; ++count)
            seeds.insert(Brisvan::EndlessOptions(run, count).seed);
    EXPECT_EQ(seeds.size(), 300u);
    EXPECT_EQ(Brisvan::EndlessOptions(42, 9).seed, Brisvan::EndlessBoardSeed(42, 9));
}

} // namespace
