// Finds the quarter turns that clear a board, by the board's own counting and clear rule. Each
// slot may face each of its distinct ways (only its given one for a static slot or an obstacle,
// which a tap never turns), and every slot's count, which depends on the slot and its eight
// neighbours alone, must equal what its shape requires (the search is TurnSearch's).
#pragma once

#include <span>
#include <vector>

#include "game/board/BoardState.h"

namespace Brisvan {

struct SolveResult {
    // Distinct solved flag layouts found, stopping at the limit (two symmetric turns of one
    // shape are one layout).
    int Solutions = 0;
    // For each layout found, the quarter turns clockwise per slot in list order (the fewest taps).
    std::vector<std::vector<int>> Turns;
};

// Every layout found is checked once more with the rules' ClearVerdict before it counts.
SolveResult Solve(const BoardState& board, int limit = 2);

// Whether a tap can ever turn the slot: not an obstacle, not static.
bool CanTurn(const SlotRecord& slot);

// The board with slot i turned `turns[i]` steps by the rules' TurnSlot (a static slot keeps its
// flags). Missing entries count as no turn.
BoardState ApplyTurns(BoardState board, std::span<const int> turns);

} // namespace Brisvan
