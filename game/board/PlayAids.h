// The play screen's aids as plain functions over a level's values: the history of this try's
// moves (for undo), the par of a shuffle, the hint's choice of tile, and a clear's record
// against the best one kept. The play screen holds the values; these decide.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/board/BoardState.h"

namespace Brisvan {

// One move of this try: `Steps` quarter turns clockwise of the slot at `Index` (1 for a tap,
// up to 3 for a hint). Taking it back turns the slot the same steps anticlockwise.
struct Move {
    std::size_t Index = 0;
    int Steps = 1;
    bool IsHint = false;
    constexpr bool operator==(const Move&) const = default;
};

// The moves of one try at a level, oldest first. A new try starts it empty. The move count is
// the quarter turns made, as par counts them (a hint's turns too), so a tap taken back is a
// move less.
struct MoveHistory {
    std::vector<Move> Moves;
    int Hints = 0; // hints asked this try; a taken-back hint still counts

    int Count() const;
    bool CanTakeBack() const { return !Moves.empty(); }
    void Record(Move move);
    // The last move, removed; none when there is nothing to take back.
    std::optional<Move> TakeBack();
};

// Whether a tap can ever turn the slot: not static, not an obstacle.
bool IsTurnable(const SlotRecord& slot);

// How many distinct ways the stubs can face: 1 for a shape a quarter turn maps onto itself (a
// cross, no stubs), 2 for one a half turn does (a straight line), otherwise 4.
int TurnPeriod(const SlotFlags& flags);

// The fewest quarter turns clockwise that bring `from` to `to` (0 to 3, already modulo the
// shape's period), or none when no turn does (a different shape).
std::optional<int> TurnsBetween(const SlotFlags& from, const SlotFlags& to);

// The fewest quarter turns that bring `board` to `solution` (a state of the same slots): the sum
// over the slots of TurnsBetween. None when some slot cannot reach its solved stubs by turning,
// or a slot that differs cannot turn.
std::optional<int> Par(const BoardState& board, const BoardState& solution);

// The tile a hint turns: among the turnable slots whose stubs differ from the solution's, one
// that is forced (see IsForced) if any is, else any of them; of those, the one nearest the
// centre of the board's cells (the first in list order on a tie). None when nothing differs.
std::optional<std::size_t> ChooseHint(const BoardState& board, const BoardState& solution);

// Whether the slot at `index` can face only one way that is consistent with the known slots:
// the static ones and those already showing their solved stubs. A facing is consistent when the
// slot and each of its neighbours can still meet exactly as many partners as its shape needs,
// whichever way the other unknown slots face.
bool IsForced(const BoardState& board, const BoardState& solution, std::size_t index);

// A clear against the record kept for its level.
struct LevelRecord {
    int BestMoves = 0; // 0: never cleared
    bool Perfect = false;
    constexpr bool operator==(const LevelRecord&) const = default;
};
// A clear at par with no hint is perfect.
bool IsPerfectClear(int moves, int par, int hints);
// The record after a clear in `moves` (the fewer moves are kept; perfect once is perfect for good).
// A clear with hints leaves the record as it was.
LevelRecord RecordClear(LevelRecord kept, int moves, int par, int hints);

} // namespace Brisvan
