// Every day and every step of a run gets its board: eight weeks of days and the steps of a run, each a
// uniquely solvable board of the size its rule asks for (cut to its tiles). A seed whose layout is
// not unique moves on to the next, so a board never fails to come.
#include <gtest/gtest.h>

#include "game/modes/DailyLevels.h"
#include "game/modes/DailyPuzzle.h"
#include "game/modes/EndlessRun.h"
#include "game/modes/GeneratedBoard.h"
#include "game/puzzles/Solver.h"

namespace {

using namespace std::chrono;

void ExpectPlayable(const engine::Result<Brisvan::BData>& board, const Brisvan::GenerateOptions& asked,
                    const std::string& what) {
    ASSERT_TRUE(board.ok()) << what << ": " << board.error();
    const Brisvan::BData& b = board.value();
    // The size asked for, or less where outer rows or columns came out empty: each edge holds a tile.
    EXPECT_LE(b.h, asked.width) << what;
    EXPECT_LE(b.v, asked.height) << what;
    EXPECT_GE(b.h, asked.width - 1) << what;
    bool edges[4] = {};
    for (const Brisvan::SData& s : b.sl) {
        edges[0] |= s.x == 0, edges[1] |= s.x == b.h - 1, edges[2] |= s.y == 0, edges[3] |= s.y == b.v - 1;
        EXPECT_TRUE(s.x >= 0 && s.x < b.h && s.y >= 0 && s.y < b.v) << what;
    }
    EXPECT_TRUE(edges[0] && edges[1] && edges[2] && edges[3]) << what;
    EXPECT_EQ(Brisvan::Solve(Brisvan::StateOf(board.value()), 2).Solutions, 1) << what;
}

TEST(ModeBoardsTest, EightWeeksOfDaysEachGetTheirBoard) {
    const Brisvan::Date first{year{2025}, month{3}, day{3}};
    for (int i = 0; i < 56; ++i) {
        const Brisvan::Date date = Brisvan::AddDays(first, i);
        const auto board = Brisvan::DailyLevels::Board(date);
        ExpectPlayable(board, Brisvan::DailyOptions(date), Brisvan::FormatDate(date));
        EXPECT_EQ(board.value().name, "Daily " + Brisvan::FormatDate(date));
    }
}

TEST(ModeBoardsTest, EveryStepOfARunGetsItsBoard) {
    for (const std::uint32_t run : {1u, 0x5EEDu, 0x7FFFFFFFu}) {
        for (int count = 0; count < static_cast<int>(Brisvan::kEndlessSteps.size()) * Brisvan::kClearsPerStep;
             ++count) {
            const Brisvan::GenerateOptions options = Brisvan::EndlessOptions(run, count);
            ExpectPlayable(Brisvan::GenerateBoard(options), options,
                           "run " + std::to_string(run) + " after " + std::to_string(count));
        }
    }
}

} // namespace
