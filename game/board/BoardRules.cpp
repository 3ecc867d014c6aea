/*
 * Works out from the stub flags which tiles are joined, and from that whether the board is
 * cleared. IsConnected and OverConnectedSlots read the stored ConnectCount, so after a flag
 * changes UpdateConnectCount must run first, as ClearVerdict does. The shape functions count from
 * the flags instead and leave the board untouched: ShapeGroups joins tiles that meet, Shapes marks
 * the closed groups, and GoalShapes keeps that mark just for groups the solved layout also has.
 */
#include "game/board/BoardRules.h"

#include <algorithm>
#include <numeric>

namespace Brisvan {

namespace {

// Finds a group's root and shortens the path on the way by pointing visited entries at their
// grandparent. With 3→2→1→0, a call for 3 links 3 to 1, steps to 1 and returns 0.
int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
        auto& p = parent[static_cast<std::size_t>(i)];
        p = parent[static_cast<std::size_t>(p)];
        i = p;
    }
    return i;
}

} // namespace

int CountConnections(const BoardState& board, std::size_t index) {
    // Must come before Neighbours, which does no range check of its own.
    if (index >= board.Size()) return 0;
    const SlotFlags& own = board[index].Flags;
    const BoardState::NeighbourRow& near = board.Neighbours(index);
    int count = 0;
    for (const Meeting& m : kMeetings) {
        if (!own.Has(m.stub)) continue;
        const std::size_t other = near[static_cast<std::size_t>(m.neighbour)];
        // A tile with Left and Right stubs whose right neighbour has no Left stub counts 1 of the
        // 2 it needs. A diagonal stub has three rows in the table, so it alone can add up to 3.
        if (other != BoardState::npos && board[other].Flags.Has(m.partner)) ++count;
    }
    return count;
}

void UpdateConnectCount(BoardState& board) {
    // Every count reads the flags alone, so writing the counts as they come is safe.
    for (std::size_t i = 0; i < board.Size(); ++i)
        board.SetConnectCount(i, CountConnections(board, i));
}

int RequiredConnectCount(const SlotFlags& flags) {
    if (IsCross(flags)) return 4;
    if (IsHalfCross(flags)) return 3;
    return 2;
}

// With required counts 2, 2, 3 and stored counts 2, 3, 0 the answer is OverConnected at index 1;
// the shortage at index 2 is not reached.
ConnectResult IsConnected(const BoardState& board) {
    for (std::size_t i = 0; i < board.Size(); ++i) {
        const int required = RequiredConnectCount(board[i].Flags);
        const int count = board[i].ConnectCount;
        if (count < required) return {ConnectState::Unmet, static_cast<int>(i)};
        if (count > required) return {ConnectState::OverConnected, static_cast<int>(i)};
    }
    return {ConnectState::Connected, -1};
}

ConnectResult ClearVerdict(BoardState& board) {
    UpdateConnectCount(board);
    return IsConnected(board);
}

std::vector<std::size_t> OverConnectedSlots(const BoardState& board) {
    std::vector<std::size_t> over;
    for (std::size_t i = 0; i < board.Size(); ++i)
        if (board[i].ConnectCount > RequiredConnectCount(board[i].Flags)) over.push_back(i);
    return over;
}

std::vector<int> ShapeGroups(const BoardState& board) {
    const std::size_t n = board.Size();
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        for (const Meeting& m : kMeetings) {
            if (!board[i].Flags.Has(m.stub)) continue;
            const std::size_t other = board.NeighbourIndex(i, m.neighbour);
            if (other == BoardState::npos || !board[other].Flags.Has(m.partner)) continue;
            const int a = Root(parent, static_cast<int>(i));
            const int b = Root(parent, static_cast<int>(other));
            // The smaller root wins, so a group's root is its lowest index and parent links never
            // point upward, which rules out cycles. A pair met again from its other side has equal
            // roots and is skipped.
            if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    std::vector<int> group(n, -1), label(n, -1);
    int next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Labels are stored at the root: roots 0, 0, 2, 0 become groups 0, 0, 1, 0. The numbers
        // have no gaps, which CountShapes and the indexing in Shapes rely on.
        auto& l = label[static_cast<std::size_t>(Root(parent, static_cast<int>(i)))];
        if (l < 0) l = next++;
        group[i] = l;
    }
    return group;
}

int CountShapes(const BoardState& board) {
    // Starting from 0 makes an empty board have no shapes.
    int shapes = 0;
    for (int g : ShapeGroups(board))
        shapes = std::max(shapes, g + 1);
    return shapes;
}

int StubPartners(const BoardState& board, std::size_t index, Direction stub) {
    if (index >= board.Size() || !board[index].Flags.Has(stub)) return 0;
    const BoardState::NeighbourRow& near = board.Neighbours(index);
    int partners = 0;
    for (const Meeting& m : kMeetings) {
        if (m.stub != stub) continue;
        const std::size_t other = near[static_cast<std::size_t>(m.neighbour)];
        if (other != BoardState::npos && board[other].Flags.Has(m.partner)) ++partners;
    }
    return partners;
}

namespace {

// Catches what the total hides: a tile with UpLeft meeting two partners and Down meeting none has
// the required 2, yet its line is open.
bool EveryStubMeetsOne(const BoardState& board, std::size_t index) {
    for (Direction stub : kStubDirections)
        if (board[index].Flags.Has(stub) && StubPartners(board, index, stub) != 1) return false;
    return true;
}

} // namespace

std::vector<Shape> Shapes(const BoardState& board) {
    const std::vector<int> groups = ShapeGroups(board);
    // Shapes start out closed, and one failing tile opens the whole shape for good.
    std::vector<Shape> shapes(static_cast<std::size_t>(CountShapes(board)), Shape{{}, true});
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Shape& shape = shapes[static_cast<std::size_t>(groups[i])];
        // Indices go in ascending, so GoalShapes can compare two slot lists directly.
        shape.Slots.push_back(i);
        if (CountConnections(board, i) != RequiredConnectCount(board[i].Flags) ||
            !EveryStubMeetsOne(board, i))
            shape.Closed = false;
    }
    return shapes;
}

std::vector<Shape> ClosedShapes(const BoardState& board) {
    std::vector<Shape> shapes = Shapes(board);
    std::erase_if(shapes, [](const Shape& s) { return !s.Closed; });
    return shapes;
}

std::vector<Shape> GoalShapes(const BoardState& board, const std::vector<Shape>& solved) {
    std::vector<Shape> shapes = Shapes(board);
    for (Shape& shape : shapes)
        if (shape.Closed)
            shape.Closed = std::any_of(solved.begin(), solved.end(),
                                       [&](const Shape& s) { return s.Slots == shape.Slots; });
    return shapes;
}

std::vector<std::size_t> DifferingSlots(const BoardState& board, const BoardState& solution) {
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < board.Size(); ++i)
        if (i >= solution.Size() || board[i].Flags != solution[i].Flags) differing.push_back(i);
    return differing;
}

} // namespace Brisvan
