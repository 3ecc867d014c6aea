/*
 * Builds all turning from two single-step functions, one for a set of stubs and one for a
 * direction, which must follow the same clockwise cycle. Larger or negative turn counts are first
 * reduced to 0 to 3 and then made as repeated single steps. The shuffle, the tap and the
 * whole-board turn all reach the stub step, and the board versions write their result back through
 * SetFlags.
 */
#include "game/board/Rotation.h"

#include <algorithm>
#include <cstdint>

namespace Brisvan {

namespace {

SlotFlags RotateOnce(const SlotFlags& old) {
    // Each flag takes the value of its neighbour one step anticlockwise. Filling a separate result
    // lets callers assign it over the flags they passed in.
    SlotFlags turned;
    turned.cr = old.cu;
    turned.cd = old.cr;
    turned.cl = old.cd;
    turned.cu = old.cl;
    turned.cur = old.cul;
    turned.cdr = old.cur;
    turned.cdl = old.cdr;
    turned.cul = old.cdl;
    return turned;
}

Direction RotateDirectionOnce(Direction d) {
    switch (d) {
    case Direction::Up:
        return Direction::Right;
    case Direction::Right:
        return Direction::Down;
    case Direction::Down:
        return Direction::Left;
    case Direction::Left:
        return Direction::Up;
    case Direction::UpLeft:
        return Direction::UpRight;
    case Direction::UpRight:
        return Direction::DownRight;
    case Direction::DownRight:
        return Direction::DownLeft;
    case Direction::DownLeft:
        return Direction::UpLeft;
    case Direction::None:
        break;
    }
    return Direction::None;
}

} // namespace

SlotFlags RotateFlags(const SlotFlags& flags, int steps) {
    SlotFlags turned = flags;
    // A count of -1 becomes 3 and 5 becomes 1; 0 returns the flags as they came.
    for (int i = QuarterTurns(steps); i > 0; --i)
        turned = RotateOnce(turned);
    return turned;
}

Direction RotateDirection(Direction d, int steps) {
    for (int i = QuarterTurns(steps); i > 0; --i)
        d = RotateDirectionOnce(d);
    return d;
}

bool RotateSlot(SlotRecord& slot) {
    if (slot.IsStatic) return false;
    slot.Flags = RotateOnce(slot.Flags);
    return true;
}

int RotateRandSteps(const SlotFlags& flags, int draw) {
    // Two turns would bring a straight line back to itself, so the draw is ignored here.
    if (IsStraightLine(flags)) return 1;
    return std::clamp(draw, kShuffleMinTurns, kShuffleMaxTurns);
}

int DrawShuffleTurns(engine::RandomSource& random) {
    // The + 1 is there so that 3 can be drawn, as Range stops short of its upper end.
    return random.Range(kShuffleMinTurns, kShuffleMaxTurns + 1);
}

bool TurnSlot(BoardState& board, std::size_t index, int steps) {
    if (index >= board.Size() || board[index].IsStatic) return false;
    board.SetFlags(index, RotateFlags(board[index].Flags, steps));
    return true;
}

void RotateRand(BoardState& board, std::size_t index, int draw) {
    if (index >= board.Size()) return;
    // Works on a copy and hands back just the flags; a static slot gets its own flags again.
    SlotRecord slot = board[index];
    RotateRand(slot, draw);
    board.SetFlags(index, slot.Flags);
}

void RotateRand(SlotRecord& slot, int draw) {
    const int steps = RotateRandSteps(slot.Flags, draw);
    for (int i = 0; i < steps; ++i)
        RotateSlot(slot);
}

TurnedBoard TurnBoard(std::span<const SlotRecord> slots, int horizontal, int vertical, int quarterTurns) {
    TurnedBoard board{horizontal, vertical, {slots.begin(), slots.end()}};
    for (int turn = QuarterTurns(quarterTurns); turn > 0; --turn) {
        // Clockwise with rows growing upward: (x, y) → (y, columns − 1 − x). Wide arithmetic,
        // because level data may hold any coordinate.
        for (SlotRecord& slot : board.Slots) {
            // Both coordinates are read first, since the new Y needs the old X. With 3 columns and
            // 2 rows, (0, 0) goes to (0, 2) and (2, 1) to (1, 0).
            const std::int64_t x = slot.X, y = slot.Y;
            slot.X = static_cast<std::int32_t>(y);
            slot.Y = static_cast<std::int32_t>(std::int64_t{board.horizontal} - 1 - x);
            slot.Flags = RotateOnce(slot.Flags);
        }
        // Swapped after all slots have moved, because each needs the old column count; the next
        // turn needs the new one.
        std::swap(board.horizontal, board.vertical);
    }
    return board;
}

} // namespace Brisvan
