// Work shared out over frames: without a limit every piece runs when asked; with one, a frame that
// has spent its time turns further pieces away until the next frame, whose first piece always runs,
// and work that cannot wait runs at once but takes its share of the frame.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/FrameBudget.h"

namespace {

// A piece that takes at least `ms` milliseconds.
void Busy(double ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (std::chrono::steady_clock::now() < end) {
    }
}

TEST(FrameBudgetTest, WithoutALimitEveryPieceRunsAtOnce) {
    engine::FrameBudget budget;
    int ran = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(budget.Run(1, [&] {
            Busy(1);
            ++ran;
        }));
    EXPECT_EQ(ran, 5);
}

TEST(FrameBudgetTest, AFrameThatHasSpentItsTimeTurnsPiecesAwayUntilTheNext) {
    engine::FrameBudget budget;
    budget.SetSecondsPerFrame(0.001);
    int ran = 0;
    auto piece = [&] {
        Busy(2);
        ++ran;
    };
    EXPECT_TRUE(budget.Run(1, piece)) << "the first piece of a frame runs, however long";
    EXPECT_FALSE(budget.Run(1, piece));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(budget.Run(2, piece)) << "a new frame";
    EXPECT_FALSE(budget.Run(2, piece));
    EXPECT_TRUE(budget.Run(3, [] {}));
    EXPECT_TRUE(budget.Run(3, [] {})) << "quick pieces share a frame";
    EXPECT_EQ(ran, 2);
}

TEST(FrameBudgetTest, WorkThatCannotWaitRunsAtOnceAndTheRestOfTheFrameWaits) {
    engine::FrameBudget budget;
    budget.SetSecondsPerFrame(0.001);
    int ran = 0;
    budget.RunNow(1, [&] {
        Busy(2);
        ++ran;
    });
    EXPECT_FALSE(budget.Run(1, [&] { ++ran; })) << "the frame's time went to it";
    budget.RunNow(1, [&] { ++ran; }); // already spent: it runs all the same
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(budget.Run(2, [&] { ++ran; }));
    EXPECT_EQ(ran, 3);
}

} // namespace
