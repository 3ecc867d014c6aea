// The quarter turn clockwise (as seen on screen) of a slot's stubs, the shuffle's turn count,
// and the turn of a whole board's records for the level tools.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardState.h"

namespace Brisvan {

// Any count of quarter turns clockwise as 0 to 3, negative counts (anticlockwise) included.
constexpr int QuarterTurns(int steps) {
    return ((steps % 4) + 4) % 4;
}

// Up→Right→Down→Left→Up and UpLeft→UpRight→DownRight→DownLeft→UpLeft, `steps` times
// (negative steps turn anticlockwise). All flags are read before any is written.
SlotFlags RotateFlags(const SlotFlags& flags, int steps = 1);
Direction RotateDirection(Direction d, int steps = 1);

// One step of a tap's turn once its animation has completed. A static slot never turns: returns
// false and leaves the record alone (the component must then also skip sound, vibration and callback).
bool RotateSlot(SlotRecord& slot);

// How many steps the shuffle asks for: `draw` (the host's uniform pick from 1 to 3, clamped into
// that range) unless the shape is a straight line, which is turned exactly once so it always changes.
// The draw is made even for a straight line, so a seeded shuffle stays in step.
int RotateRandSteps(const SlotFlags& flags, int draw);
// The shuffle of one slot: RotateRandSteps turns, none for a static slot.
void RotateRand(SlotRecord& slot, int draw);

// The same rules over a board's state; an index out of range changes nothing. `steps` of a tap's
// turn count modulo 4, negative ones anticlockwise.
bool TurnSlot(BoardState& board, std::size_t index, int steps = 1);
void RotateRand(BoardState& board, std::size_t index, int draw);

// The shuffle's uniform draw of 1 to 3 turns from the host's random source.
inline constexpr int kShuffleMinTurns = 1;
inline constexpr int kShuffleMaxTurns = 3;
int DrawShuffleTurns(engine::RandomSource& random);

// A board's records turned `quarterTurns` times clockwise about the board's centre: coordinates
// and stubs together, in the same list order; a turn swaps columns and rows. For level authoring:
// the game turns only its view of a board (BoardTurnDegrees), never the records.
struct TurnedBoard {
    int horizontal = 0;
    int vertical = 0;
    std::vector<SlotRecord> Slots;
};
TurnedBoard TurnBoard(std::span<const SlotRecord> slots, int horizontal, int vertical, int quarterTurns);

} // namespace Brisvan
