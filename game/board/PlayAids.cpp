/*
 * Works out undo, par, hints and best records from plain board states, without turning any slot
 * itself. TurnsBetween searches the four rotations of a slot's stubs; Par adds up the results, and
 * ChooseHint uses it to drop slots that no turn can solve. IsForced then tests each facing of a
 * slot against bounds on what it and its neighbours can connect. MoveHistory edits just its own
 * list and hint count, so turning a slot back after TakeBack is left to the caller.
 */
#include "game/board/PlayAids.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"

namespace Brisvan {
namespace {

// What the hint's reasoning knows of one slot's stub: present whichever way the slot faces
// (Must), or present in at least one of its facings (May).
struct StubBounds {
    bool Must = false;
    bool May = false;
};

// A slot that cannot turn is known even when its stubs differ from the solution, since its facing
// is final.
bool IsKnown(const BoardState& board, const BoardState& solution, std::size_t j) {
    return !IsTurnable(board[j]) || board[j].Flags == solution[j].Flags;
}

// Stops at the shape's period so that no facing appears twice: IsForced counts them, and a repeat
// would pass for a second choice.
std::vector<SlotFlags> Facings(const SlotFlags& flags) {
    std::vector<SlotFlags> out;
    for (int k = 0; k < TurnPeriod(flags); ++k)
        out.push_back(RotateFlags(flags, k));
    return out;
}

} // namespace

int MoveHistory::Count() const {
    int total = 0;
    for (const Move& m : Moves)
        total += m.Steps;
    return total;
}

void MoveHistory::Record(Move move) {
    if (move.IsHint) ++Hints;
    Moves.push_back(move);
}

std::optional<Move> MoveHistory::TakeBack() {
    if (Moves.empty()) return std::nullopt;
    const Move last = Moves.back();
    Moves.pop_back();
    return last;
}

bool IsTurnable(const SlotRecord& slot) {
    return !slot.IsStatic && slot.Type != SlotType::Obstacle;
}

// One turn is tested before two, because a cross passes both tests and must give 1.
int TurnPeriod(const SlotFlags& flags) {
    if (RotateFlags(flags, 1) == flags) return 1;
    if (RotateFlags(flags, 2) == flags) return 2;
    return 4;
}

// Counts up from 0, so the first match is the smallest: Up to Left gives 3, Up+Down to Left+Right
// gives 1.
std::optional<int> TurnsBetween(const SlotFlags& from, const SlotFlags& to) {
    for (int k = 0; k < 4; ++k)
        if (RotateFlags(from, k) == to) return k;
    return std::nullopt;
}

std::optional<int> Par(const BoardState& board, const BoardState& solution) {
    if (board.Size() != solution.Size()) return std::nullopt;
    int total = 0;
    for (std::size_t i = 0; i < board.Size(); ++i) {
        if (board[i].Flags == solution[i].Flags) continue;
        const std::optional<int> turns = TurnsBetween(board[i].Flags, solution[i].Flags);
        if (!turns || !IsTurnable(board[i])) return std::nullopt;
        total += *turns;
    }
    return total;
}

bool IsForced(const BoardState& board, const BoardState& solution, std::size_t index) {
    if (index >= board.Size() || board.Size() != solution.Size()) return false;
    // Each slot's stubs as far as they are known, with the candidate's facing filled in below.
    const auto bounds = [&](std::size_t j, const SlotFlags& candidate, Direction d) -> StubBounds {
        if (j == index) return {candidate.Has(d), candidate.Has(d)};
        if (IsKnown(board, solution, j)) return {board[j].Flags.Has(d), board[j].Flags.Has(d)};
        // These starting values are neutral for the and/or below. For Up, a line that can face
        // Up+Down or Left+Right ends with Must false and May true.
        StubBounds b{true, false};
        for (const SlotFlags& f : Facings(board[j].Flags)) {
            b.Must = b.Must && f.Has(d);
            b.May = b.May || f.Has(d);
        }
        return b;
    };
    // Each stub is bounded by itself, so the range can be wider than real facings allow: an
    // impossible candidate may pass, but a possible one is not rejected. With 2 required, a range
    // of 1 to 3 fits and 0 to 1 does not.
    const auto fits = [&](std::size_t c, const SlotFlags& candidate) {
        int low = 0, high = 0;
        for (const Meeting& m : kMeetings) {
            const std::size_t n = board.NeighbourIndex(c, m.neighbour);
            if (n == BoardState::npos) continue;
            const StubBounds mine = bounds(c, candidate, m.stub), theirs = bounds(n, candidate, m.partner);
            low += mine.Must && theirs.Must ? 1 : 0;
            high += mine.May && theirs.May ? 1 : 0;
        }
        const int required = RequiredConnectCount(board[c].Flags);
        return low <= required && required <= high;
    };
    int consistent = 0;
    for (const SlotFlags& candidate : Facings(board[index].Flags)) {
        bool ok = fits(index, candidate);
        // The neighbours are tested too, because this slot's facing changes how many meetings they
        // can reach.
        for (const std::size_t n : board.Neighbours(index))
            if (ok && n != BoardState::npos) ok = fits(n, candidate);
        if (ok && ++consistent > 1) return false;
    }
    return consistent == 1;
}

std::optional<std::size_t> ChooseHint(const BoardState& board, const BoardState& solution) {
    if (board.Empty() || board.Size() != solution.Size()) return std::nullopt;
    std::int64_t minX = std::numeric_limits<std::int64_t>::max(),
                 maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t minY = minX, maxY = maxX;
    for (const SlotRecord& s : board.Slots()) {
        minX = std::min<std::int64_t>(minX, s.X);
        maxX = std::max<std::int64_t>(maxX, s.X);
        minY = std::min<std::int64_t>(minY, s.Y);
        maxY = std::max<std::int64_t>(maxY, s.Y);
    }
    // Twice the distance from the centre of the cells, squared: whole numbers, no rounding.
    const auto distance = [&](std::size_t i) {
        // With columns 0 to 3 the sum is 3, so column 1 gives -1 and column 0 gives -3, without
        // halving the centre.
        const std::int64_t dx = 2 * std::int64_t{board[i].X} - (minX + maxX);
        const std::int64_t dy = 2 * std::int64_t{board[i].Y} - (minY + maxY);
        return dx * dx + dy * dy;
    };
    std::optional<std::size_t> nearestForced, nearest;
    for (const std::size_t i : DifferingSlots(board, solution)) {
        if (!IsTurnable(board[i]) || !TurnsBetween(board[i].Flags, solution[i].Flags)) continue;
        if (!nearest || distance(i) < distance(*nearest)) nearest = i;
        if (IsForced(board, solution, i) && (!nearestForced || distance(i) < distance(*nearestForced)))
            nearestForced = i;
    }
    return nearestForced ? nearestForced : nearest;
}

bool IsPerfectClear(int moves, int par, int hints) {
    return hints == 0 && moves <= par;
}

LevelRecord RecordClear(LevelRecord kept, int moves, int par, int hints) {
    // A clear with hints is still a clear (the progress says so), but the moves are not all the
    // player's own: no best, no perfect.
    if (hints > 0) return kept;
    // A best of 0 means none yet and needs its own test, since 12 < 0 would never store the first
    // clear.
    if (kept.BestMoves <= 0 || moves < kept.BestMoves) kept.BestMoves = moves;
    kept.Perfect = kept.Perfect || IsPerfectClear(moves, par, hints);
    return kept;
}

} // namespace Brisvan
