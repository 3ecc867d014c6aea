// The play screen's aids as plain functions: the move history, the turns between facings, par,
// the hint's choice and a clear's record.
#include <gtest/gtest.h>

#include <vector>

#include "game/board/BoardRules.h"
#include "game/board/PlayAids.h"
#include "game/board/Rotation.h"
#include "tests/support/SlotRecords.h"

namespace {

using namespace Brisvan;
using D = Direction;

using testing_support::Slot;

BoardState Turned(BoardState board, std::initializer_list<std::pair<std::size_t, int>> turns) {
    for (const auto& [i, steps] : turns)
        board.SetFlags(i, RotateFlags(board[i].Flags, steps));
    return board;
}

// A solved ring of four corners: every tile meets its two neighbours.
BoardState Ring() {
    return BoardState({Slot(0, 1, {D::Right, D::Down}), Slot(1, 1, {D::Left, D::Down}),
                       Slot(0, 0, {D::Up, D::Right}), Slot(1, 0, {D::Up, D::Left})});
}

TEST(MoveHistory, TakesMovesBackNewestFirstAndCountsHintsForGood) {
    MoveHistory history;
    EXPECT_FALSE(history.CanTakeBack());
    EXPECT_EQ(history.TakeBack(), std::nullopt);
    history.Record({3, 1, false});
    history.Record({5, 2, true});
    EXPECT_EQ(history.Count(), 3) << "quarter turns, as par counts them";
    EXPECT_EQ(history.Hints, 1);
    EXPECT_EQ(history.TakeBack(), (Move{5, 2, true}));
    EXPECT_EQ(history.TakeBack(), (Move{3, 1, false}));
    EXPECT_FALSE(history.CanTakeBack());
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Hints, 1) << "a hint taken back was still asked";
}

TEST(PlayAids, TurnPeriodAndTurnsBetweenFollowTheShapesSymmetry) {
    struct Case {
        const char* what;
        SlotFlags from;
        int period;
    };
    const Case cases[] = {
        {"cross", SlotFlags::Of({D::Up, D::Down, D::Left, D::Right}), 1},
        {"diagonal cross", SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}), 1},
        {"no stubs", SlotFlags{}, 1},
        {"straight", SlotFlags::Of({D::Up, D::Down}), 2},
        {"diagonal line", SlotFlags::Of({D::UpRight, D::DownLeft}), 2},
        {"corner", SlotFlags::Of({D::Up, D::Right}), 4},
        {"junction", SlotFlags::Of({D::Up, D::Left, D::Right}), 4},
        {"mixed", SlotFlags::Of({D::Up, D::DownRight}), 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnPeriod(c.from), c.period) << c.what;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(TurnsBetween(c.from, RotateFlags(c.from, k)), k % c.period)
                << c.what << " turned " << k;
    }
    EXPECT_EQ(TurnsBetween(SlotFlags::Of({D::Up, D::Right}), SlotFlags::Of({D::Up, D::Down})), std::nullopt);
}

TEST(PlayAids, ParSumsEachTilesFewestTurns) {
    const BoardState solved = Ring();
    EXPECT_EQ(Par(solved, solved), 0);
    EXPECT_EQ(Par(Turned(solved, {{0, 1}}), solved), 3) << "one turn off takes three more";
    EXPECT_EQ(Par(Turned(solved, {{0, 3}, {1, 2}, {3, 1}}), solved), 1 + 2 + 3);
    // A straight line is at most one turn away, a cross none.
    const BoardState lines({Slot(0, 0, {D::Up, D::Down}), Slot(1, 0, {D::Up, D::Down, D::Left, D::Right})});
    EXPECT_EQ(Par(Turned(lines, {{0, 1}, {1, 1}}), lines), 1);
    EXPECT_EQ(Par(Turned(lines, {{0, 3}}), lines), 1);
    // Nothing a tap could do: none.
    const BoardState fixed({Slot(0, 0, {D::Up, D::Right}, true)});
    EXPECT_EQ(Par(Turned(fixed, {{0, 1}}), fixed), std::nullopt);
    EXPECT_EQ(Par(solved, BoardState()), std::nullopt) << "a solution of other slots";
}

// A 3 × 2 ring: four corners and two straight lines between them, at x 0 to 2.
std::vector<SlotRecord> WideRing() {
    return {Slot(0, 1, {D::Right, D::Down}), Slot(1, 1, {D::Left, D::Right}), Slot(2, 1, {D::Left, D::Down}),
            Slot(0, 0, {D::Up, D::Right}),   Slot(1, 0, {D::Left, D::Right}), Slot(2, 0, {D::Up, D::Left})};
}

TEST(PlayAids, HintPrefersAForcedTileThenTheNearestToTheCentre) {
    const BoardState ring(WideRing());
    EXPECT_EQ(ChooseHint(ring, ring), std::nullopt) << "nothing to hint on a solved board";
    // Every tile wrong: the board's edges alone force each of them (a stub off the board meets
    // nothing); of those the nearest to the centre, the first straight line.
    const BoardState wrong = Turned(ring, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    for (std::size_t i = 0; i < wrong.Size(); ++i)
        EXPECT_TRUE(IsForced(wrong, ring, i)) << i;
    EXPECT_EQ(ChooseHint(wrong, ring), 1u);

    // Lone corners meet nobody whichever way they face: never forced. Alone, the one nearest the
    // centre of the cells wins over list order; on a tie the first.
    const BoardState lone(
        {Slot(0, 0, {D::Up, D::Right}), Slot(4, 4, {D::Up, D::Right}), Slot(2, 2, {D::Up, D::Right})});
    const BoardState loneWrong = Turned(lone, {{0, 1}, {1, 1}, {2, 1}});
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(IsForced(loneWrong, lone, i)) << i;
    EXPECT_EQ(ChooseHint(loneWrong, lone), 2u);
    EXPECT_EQ(ChooseHint(Turned(lone, {{0, 1}, {1, 1}}), lone), 0u) << "a tie of distance";

    // Beside the ring, a lone corner at the very centre loses to a forced ring tile farther out.
    std::vector<SlotRecord> mixed = WideRing();
    mixed.push_back(Slot(4, 0, {D::Up, D::Right}));
    mixed.push_back(Slot(8, 1, {D::Up, D::Right}));
    const BoardState both(mixed);
    const BoardState bothWrong = Turned(both, {{0, 1}, {6, 1}});
    EXPECT_FALSE(IsForced(bothWrong, both, 6));
    EXPECT_EQ(ChooseHint(bothWrong, both), 0u);
    // Once the forced tile is right, the lone one is the only one left.
    EXPECT_EQ(ChooseHint(Turned(both, {{6, 1}}), both), 6u);
}

TEST(PlayAids, HintsAloneSolveABoard) {
    const BoardState solved = Ring();
    BoardState board = Turned(solved, {{0, 1}, {1, 2}, {2, 3}, {3, 1}});
    for (int hint = 0; hint < 4; ++hint) {
        const std::optional<std::size_t> pick = ChooseHint(board, solved);
        ASSERT_TRUE(pick);
        TurnSlot(board, *pick, *TurnsBetween(board[*pick].Flags, solved[*pick].Flags));
    }
    EXPECT_EQ(board, solved);
    EXPECT_TRUE(ClearVerdict(board).AllMet());
}

TEST(PlayAids, AClearKeepsTheFewestMovesAndPerfectForGoodAndHintsKeepNeither) {
    struct Case {
        LevelRecord kept;
        int moves, par, hints;
        LevelRecord after;
    };
    const Case cases[] = {
        {{0, false}, 9, 7, 0, {9, false}}, // a first clear over par
        {{0, false}, 7, 7, 0, {7, true}},  // at par: perfect
        {{0, false}, 7, 7, 1, {0, false}}, // at par with a hint: no best, not perfect
        {{9, false}, 5, 7, 2, {9, false}}, // fewer moves with hints: the best stays
        {{7, true}, 7, 7, 1, {7, true}},   // perfect once stays perfect
        {{7, true}, 12, 7, 0, {7, true}},  // a worse clear keeps both
        {{9, false}, 8, 7, 0, {8, false}}, // a better one lowers the best
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordClear(c.kept, c.moves, c.par, c.hints), c.after)
            << c.kept.BestMoves << " " << c.moves << "/" << c.par << " hints " << c.hints;
}

} // namespace
