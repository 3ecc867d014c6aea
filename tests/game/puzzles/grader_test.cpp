// The grader on boards whose difficulty is plain to see: a ring read at a glance, a row of rings
// that gives itself away from both ends inward, one round deeper for every two rings, and a small
// diagonal board that a reading alone cannot finish.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/board/Rotation.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Solver.h"
#include "tests/support/SlotRecords.h"

namespace {

using namespace Brisvan;
using D = Direction;

using testing_support::Slot;

// Two rows of little square rings side by side, `rings` of them.
std::vector<SlotRecord> RowOfRings(int rings) {
    std::vector<SlotRecord> slots;
    for (int x = 0; x < 2 * rings; ++x) {
        const D side = x % 2 == 0 ? D::Right : D::Left;
        slots.push_back(Slot(x, 1, {D::Down, side}));
        slots.push_back(Slot(x, 0, {D::Up, side}));
    }
    return slots;
}

TEST(Grader, ReadsARingOfCornersInOneRound) {
    const Grade grade = GradeBoard(BoardState(RowOfRings(1))).value();
    EXPECT_EQ(grade.rounds, 1);
    EXPECT_EQ(grade.guesses, 0);
    EXPECT_EQ(grade.tiles, 4);
    EXPECT_EQ(grade.fixed, std::vector<int>{4});
    EXPECT_EQ(grade.grade, 4); // four tiles looked at once
}

TEST(Grader, ALongerChainTakesMoreRoundsAndGradesHigher) {
    int last = 0;
    for (int rings : {2, 4, 8, 16}) {
        const Grade grade = GradeBoard(BoardState(RowOfRings(rings))).value();
        // The end columns first, then two columns deeper from each end each round.
        EXPECT_EQ(grade.rounds, (rings + 1) / 2) << rings << " rings";
        EXPECT_EQ(grade.guesses, 0) << rings << " rings";
        EXPECT_EQ(std::accumulate(grade.fixed.begin(), grade.fixed.end(), 0), 4 * rings) << rings << " rings";
        // Slower than the tiles grow: every round looks again at what is left.
        EXPECT_GT(grade.grade, 2 * last) << rings << " rings";
        last = grade.grade;
    }
}

TEST(Grader, TurningTheTilesChangesNothing) {
    std::vector<SlotRecord> slots = RowOfRings(4);
    const Grade solved = GradeBoard(BoardState(slots)).value();
    for (SlotRecord& slot : slots)
        slot.Flags = RotateFlags(slot.Flags, static_cast<int>(slot.X + slot.Y) % 4);
    const Grade turned = GradeBoard(BoardState(slots)).value();
    EXPECT_EQ(turned.grade, solved.grade);
    EXPECT_EQ(turned.fixed, solved.fixed);
}

TEST(Grader, ADiagonalKnotNeedsAGuessAndCostsMore) {
    // Five diagonal tiles in one shape: after the first fix the reading stalls, although the
    // board has one solved layout.
    const std::vector<SlotRecord> slots{
        Slot(1, 2, {D::UpRight, D::DownLeft}), Slot(2, 2, {D::UpLeft, D::DownLeft}),
        Slot(1, 1, {D::UpLeft, D::DownRight}), Slot(2, 1, {D::UpLeft, D::DownRight}),
        Slot(2, 0, {D::UpLeft, D::UpRight}),
    };
    ASSERT_EQ(Solve(BoardState(slots), 2).Solutions, 1);
    const Grade grade = GradeBoard(BoardState(slots)).value();
    EXPECT_EQ(grade.guesses, 1);
    EXPECT_EQ(grade.guessedAt, std::vector<int>{1});
    EXPECT_EQ(grade.grade, grade.scan + kGuessCost * 4); // four tiles were open at the guess
    EXPECT_GT(grade.grade, GradeBoard(BoardState(RowOfRings(2))).value().grade);
}

TEST(Grader, FixedTilesAndObstaclesAreNotRead) {
    std::vector<SlotRecord> slots = RowOfRings(2);
    slots[0].IsStatic = true;
    slots[1].Type = SlotType::Obstacle;
    const Grade grade = GradeBoard(BoardState(slots)).value();
    EXPECT_EQ(grade.tiles, 6);
    EXPECT_EQ(std::accumulate(grade.fixed.begin(), grade.fixed.end(), 0), 6);
}

TEST(Grader, RefusesABoardWithoutOneAnswer) {
    // No way to close a lone corner; three diagonal stubs at one corner close whichever way
    // the lower right tile faces.
    EXPECT_FALSE(GradeBoard(BoardState({Slot(0, 0, {D::Up, D::Right})})).ok());
    const std::vector<SlotRecord> twoWays{
        Slot(0, 0, {D::UpLeft, D::UpRight}),
        Slot(1, 0, {D::UpLeft, D::UpRight}),
        Slot(0, 1, {D::UpLeft, D::DownRight}),
    };
    ASSERT_NE(Solve(BoardState(twoWays), 2).Solutions, 1);
    EXPECT_FALSE(GradeBoard(BoardState(twoWays)).ok());
}

} // namespace
