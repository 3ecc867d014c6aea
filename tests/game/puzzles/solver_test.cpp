// The solver against the rules themselves: on every small board of a family, and on random ones,
// it finds as many solved layouts as trying every way of turning every tile does, and each
// answer it gives clears the board by the rules' own check.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Shapes.h"
#include "game/puzzles/Solver.h"
#include "game/puzzles/TurnSearch.h"
#include "tests/support/SlotRecords.h"

namespace {

using namespace Brisvan;
using D = Direction;

using testing_support::Slot;

// Every distinct way of turning the tiles a tap may turn, tried one by one; stops at 2.
int BruteForceSolutions(const std::vector<SlotRecord>& slots) {
    std::vector<int> ways, turns(slots.size(), 0);
    for (const SlotRecord& slot : slots)
        ways.push_back(CanTurn(slot) ? DistinctTurns(slot.Flags) : 1);
    int found = 0;
    while (true) {
        BoardState turned = ApplyTurns(slots, turns);
        if (ClearVerdict(turned).AllMet() && ++found == 2) return found;
        std::size_t i = 0;
        while (i < turns.size() && ++turns[i] == ways[i])
            turns[i++] = 0;
        if (i == turns.size()) return found;
    }
}

void ExpectAgrees(const std::vector<SlotRecord>& slots, const std::string& what) {
    const SolveResult result = Solve(slots, 2);
    ASSERT_EQ(result.Solutions, BruteForceSolutions(slots)) << what;
    ASSERT_EQ(result.Turns.size(), static_cast<std::size_t>(result.Solutions)) << what;
    for (const auto& turns : result.Turns) {
        BoardState solved = ApplyTurns(slots, turns);
        EXPECT_TRUE(ClearVerdict(solved).AllMet()) << what;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_LT(turns[i], DistinctTurns(slots[i].Flags)) << what << ": not the fewest taps";
            if (!CanTurn(slots[i])) {
                EXPECT_EQ(turns[i], 0) << what << ": a tile no tap turns was turned";
            }
        }
    }
    if (result.Turns.size() == 2) {
        EXPECT_NE(ApplyTurns(slots, result.Turns[0]), ApplyTurns(slots, result.Turns[1])) << what;
    }
}

std::string Show(const std::vector<SlotRecord>& slots) {
    std::string text;
    for (const SlotRecord& s : slots)
        text += "(" + std::to_string(s.X) + "," + std::to_string(s.Y) + (s.IsStatic ? " fixed " : " ") +
                (s.Type == SlotType::Obstacle ? "obstacle " : "") + Describe(s.Flags) + ") ";
    return text;
}

// Every 2 x 2 board whose cells are absent or hold one of a dozen shapes — legal and illegal, with
// and without a picture, symmetric and not — with a fixed tile or an obstacle on some of them.
TEST(Solver, AgreesWithTryingEveryTurnOnEverySmallBoardOfAFamily) {
    const std::vector<SlotFlags> shapes = {
        SlotFlags::Of({D::UpLeft, D::UpRight}),
        SlotFlags::Of({D::UpLeft, D::DownRight}),
        SlotFlags::Of({D::Up, D::Down}),
        SlotFlags::Of({D::Up, D::Right}),
        SlotFlags::Of({D::Up, D::UpRight}),
        SlotFlags::Of({D::UpLeft, D::UpRight, D::DownRight}),
        SlotFlags::Of({D::Up, D::Down, D::Left, D::Right}),
        SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}),
        SlotFlags::Of({D::UpLeft}),
        SlotFlags::Of({D::Up, D::Down, D::UpLeft}),
        SlotFlags::Of({D::Up, D::Left, D::Right}),
    };
    const int options = static_cast<int>(shapes.size()) + 1;
    int boards = 0, solvable = 0, ambiguous = 0;
    for (int code = 0; code < options * options * options * options; ++code) {
        std::vector<SlotRecord> slots;
        for (int cell = 0, c = code; cell < 4; ++cell, c /= options) {
            if (c % options == 0) continue;
            SlotRecord slot;
            slot.X = cell % 2, slot.Y = cell / 2;
            slot.Flags = shapes[static_cast<std::size_t>(c % options - 1)];
            // Some boards fix one tile or make it an obstacle that the shuffle could turn.
            if (code % 7 == cell) slot.IsStatic = true;
            if (code % 11 == cell) slot.Type = SlotType::Obstacle;
            slots.push_back(slot);
        }
        ExpectAgrees(slots, Show(slots));
        if (HasFailure()) return;
        ++boards;
        const int found = Solve(slots, 2).Solutions;
        solvable += found > 0;
        ambiguous += found > 1;
    }
    // The family is only worth it if it holds all three answers plenty of times.
    EXPECT_GT(solvable, 100);
    EXPECT_GT(ambiguous, 20);
    EXPECT_GT(boards - solvable, 1000);
}

// Random 3 x 2 boards of random stubs, weighted towards two and three stubs per tile, some cells
// repeated (only the first slot on a cell is seen by its neighbours).
TEST(Solver, AgreesWithTryingEveryTurnOnRandomBoards) {
    std::mt19937 random(7);
    const std::vector<SlotFlags> shapes = SpriteShapes();
    int solvable = 0;
    for (int board = 0; board < 1200; ++board) {
        std::vector<SlotRecord> slots;
        for (int cell = 0; cell < 6; ++cell) {
            if (random() % 6 == 0) continue;
            SlotRecord slot;
            slot.X = cell % 3, slot.Y = cell / 3;
            slot.Flags = random() % 5 == 0 ? SlotFlags::FromBits(static_cast<std::uint8_t>(random()))
                                           : shapes[random() % shapes.size()];
            slot.IsStatic = random() % 9 == 0;
            slots.push_back(slot);
        }
        if (!slots.empty() && random() % 10 == 0) slots.push_back(slots.front());
        ExpectAgrees(slots, Show(slots));
        if (HasFailure()) return;
        solvable += Solve(slots, 1).Solutions;
    }
    EXPECT_GT(solvable, 20);
}

// The generator's question of a solved board: is it the only solved layout, and where do the others
// differ? Asked of each solvable random board turned to a solution, against trying every turn.
std::vector<SearchTile> TilesOf(const BoardState& board) {
    std::vector<SearchTile> tiles(board.Size());
    for (std::size_t k = 0; k < board.Size(); ++k) {
        tiles[k].flags = board[k].Flags;
        tiles[k].turns = CanTurn(board[k]);
        for (std::size_t s = 0; s < kStubDirections.size(); ++s) {
            const std::size_t j = board.NeighbourIndex(k, kStubDirections[s]);
            tiles[k].neighbours[s] = j == BoardState::npos ? -1 : static_cast<int>(j);
        }
    }
    return tiles;
}

TEST(TurnSearch, FindsAnotherLayoutOfASolvedBoardExactlyWhenThereIsOne) {
    std::mt19937 random(11);
    const std::vector<SlotFlags> shapes = SpriteShapes();
    TurnSearch search; // one search for every board: nothing of one board stays for the next
    int unique = 0, ambiguous = 0;
    for (int board = 0; board < 8000; ++board) {
        std::vector<SlotRecord> slots;
        for (int cell = 0; cell < 6; ++cell) {
            if (random() % 5 == 0) continue;
            SlotRecord slot;
            slot.X = cell % 3, slot.Y = cell / 3;
            slot.Flags = shapes[random() % shapes.size()];
            slot.IsStatic = random() % 9 == 0;
            slots.push_back(slot);
        }
        const SolveResult solved = Solve(slots, 1);
        if (solved.Solutions == 0) continue;
        const BoardState given = ApplyTurns(slots, solved.Turns.front());
        const bool several =
            BruteForceSolutions(std::vector(given.Slots().begin(), given.Slots().end())) == 2;
        search.Reset(TilesOf(given));
        std::vector<std::vector<int>> others;
        const TurnSearch::Outcome outcome = search.Run({.limit = 100, .skipGiven = true}, &others);
        ASSERT_EQ(outcome.found > 0, several)
            << Show(std::vector(given.Slots().begin(), given.Slots().end()));
        EXPECT_FALSE(outcome.cutShort);
        for (const std::vector<int>& turns : others) {
            BoardState other = ApplyTurns(given, turns);
            EXPECT_TRUE(ClearVerdict(other).AllMet());
            EXPECT_NE(other, given);
        }
        unique += !several;
        ambiguous += several;
    }
    EXPECT_GT(unique, 40);
    EXPECT_GT(ambiguous, 40);
}

TEST(TurnSearch, ReportsEveryPartOfABoardThatCanTurnOnItsOwn) {
    // The three tiles that meet at one corner in two ways (below), twice, far apart; fixing one
    // trio leaves the other, fixing both leaves nothing.
    std::vector<SlotRecord> slots;
    for (int x : {0, 6})
        for (const SlotRecord& slot :
             {Slot(0, 0, {D::UpLeft, D::UpRight}), Slot(1, 0, {D::UpLeft, D::UpRight}),
              Slot(0, 1, {D::UpLeft, D::DownRight})})
            slots.push_back(Slot(slot.X + x, slot.Y, {}, false)), slots.back().Flags = slot.Flags;
    TurnSearch search;
    const auto others = [&](const std::vector<SlotRecord>& board) {
        search.Reset(TilesOf(board));
        std::vector<std::vector<int>> layouts;
        const TurnSearch::Outcome outcome = search.Run({.limit = 100, .skipGiven = true}, &layouts);
        EXPECT_EQ(layouts.size(), static_cast<std::size_t>(outcome.found));
        return layouts;
    };
    // Each other layout turns tiles of one trio only: the first, then the second.
    const auto part = [](const std::vector<int>& turns) {
        int turned = 0;
        for (std::size_t i = 0; i < turns.size(); ++i)
            if (turns[i] != 0) turned |= i < 3 ? 1 : 2;
        return turned;
    };
    const auto both = others(slots);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(part(both[0]), 1);
    EXPECT_EQ(part(both[1]), 2);
    for (std::size_t i = 3; i < 6; ++i)
        slots[i].IsStatic = true;
    const auto first = others(slots);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(part(first[0]), 1);
    for (std::size_t i = 0; i < 3; ++i)
        slots[i].IsStatic = true;
    EXPECT_TRUE(others(slots).empty());
}

TEST(Solver, AnswersBoardsThatCannotBeSolvedOrHaveSeveralSolutions) {
    // A tile without stubs can never be met.
    EXPECT_EQ(Solve(std::vector{Slot(0, 0, {D::Right}), Slot(1, 0, {})}).Solutions, 0);
    // Three diagonal stubs at one corner meet two partners each: the rules call that cleared, and
    // the lower right tile may point either of its stubs there.
    const std::vector ambiguous{Slot(0, 0, {D::UpLeft, D::UpRight}), Slot(1, 0, {D::UpLeft, D::UpRight}),
                                Slot(0, 1, {D::UpLeft, D::DownRight})};
    EXPECT_EQ(Solve(ambiguous).Solutions, 2);
    EXPECT_EQ(Solve(ambiguous, 1).Solutions, 1);
    EXPECT_EQ(Solve(std::vector<SlotRecord>{}).Solutions, 1); // an empty board is connected
}

TEST(Solver, TurnsTheFewestTapsAndNeverTurnsFixedTilesOrObstacles) {
    // A 2 x 2 loop with two corners turned away: Down+Left to Up+Right and Up+Right to Down+Left
    // are two taps each, the other two are in place.
    const std::vector slots{Slot(0, 0, {D::Down, D::Left}), Slot(1, 0, {D::Up, D::Left}),
                            Slot(0, 1, {D::Down, D::Right}), Slot(1, 1, {D::Up, D::Right})};
    const SolveResult result = Solve(slots);
    ASSERT_EQ(result.Solutions, 1);
    EXPECT_EQ(result.Turns[0], (std::vector{2, 0, 0, 2}));

    // A horizontal line needs one tap whatever way it faces; a turned fixed tile or obstacle
    // leaves the board without a solution.
    const std::vector line{Slot(0, 0, {D::Right, D::Up}),   Slot(1, 0, {D::Up, D::Down}),
                           Slot(2, 0, {D::Left, D::Up}),    Slot(0, 1, {D::Right, D::Down}),
                           Slot(1, 1, {D::Left, D::Right}), Slot(2, 1, {D::Left, D::Down})};
    EXPECT_EQ(Solve(line).Turns.at(0), (std::vector{0, 1, 0, 0, 0, 0}));
    auto fixed = line;
    fixed[1].IsStatic = true;
    EXPECT_EQ(Solve(fixed).Solutions, 0);
    auto obstacle = line;
    obstacle[1].Type = SlotType::Obstacle;
    EXPECT_EQ(Solve(obstacle).Solutions, 0);
}

} // namespace
