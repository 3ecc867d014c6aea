/*
 * Solves a board by handing its tiles and their neighbours to TurnSearch, then counts only the
 * layouts that pass the board's own verdict once applied.
 */
#include "game/puzzles/Solver.h"

#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/TurnSearch.h"

namespace Brisvan {

bool CanTurn(const SlotRecord& slot) {
    return slot.Type != SlotType::Obstacle && !slot.IsStatic;
}

// GradeBoard passes a limit of 2, enough to tell none, one and several apart.
SolveResult Solve(const BoardState& slots, int limit) {
    if (limit < 1) return {};
    std::vector<SearchTile> tiles(slots.Size());
    for (std::size_t k = 0; k < slots.Size(); ++k) {
        tiles[k].flags = slots[k].Flags;
        tiles[k].turns = CanTurn(slots[k]);
        for (std::size_t s = 0; s < kStubDirections.size(); ++s) {
            const std::size_t j = slots.NeighbourIndex(k, kStubDirections[s]);
            // Entries follow the order of kStubDirections, with -1 where there is no neighbour.
            tiles[k].neighbours[s] = j == BoardState::npos ? -1 : static_cast<int>(j);
        }
    }
    TurnSearch search;
    search.Reset(tiles);
    std::vector<std::vector<int>> layouts;
    search.Run({.limit = limit}, &layouts);
    SolveResult result;
    for (std::vector<int>& turns : layouts) {
        BoardState solved = ApplyTurns(slots, turns);
        if (!ClearVerdict(solved).AllMet()) continue; // never happens while the counts are right
        // Count and list grow together, so a caller seeing one solution can read Turns.front().
        ++result.Solutions;
        result.Turns.push_back(std::move(turns));
    }
    return result;
}

// Works on a copy; with three turns for four slots, the last slot stays as given.
BoardState ApplyTurns(BoardState board, std::span<const int> turns) {
    for (std::size_t i = 0; i < board.Size() && i < turns.size(); ++i)
        TurnSlot(board, i, turns[i]);
    return board;
}

} // namespace Brisvan
