// The board's rules over its state: which stubs meet, how many meetings each slot has,
// and when a board is cleared. The game's board and the level tools both decide "cleared" here.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "game/board/BoardState.h"

namespace Brisvan {

// One way two stubs meet: a slot's `stub` meets the `partner` stub of its neighbour in direction
// `neighbour`. A straight stub reaches the middle of a side and meets only the opposite stub across
// it; a diagonal stub reaches a corner shared by four slots and meets the stubs the other three
// point at that corner. Rows in the order the count walks them.
struct Meeting {
    Direction stub;
    Direction neighbour;
    Direction partner;
};

inline constexpr std::array<Meeting, 16> kMeetings{{
    {Direction::Up, Direction::Up, Direction::Down},
    {Direction::Down, Direction::Down, Direction::Up},
    {Direction::Left, Direction::Left, Direction::Right},
    {Direction::Right, Direction::Right, Direction::Left},
    {Direction::UpLeft, Direction::Up, Direction::DownLeft},
    {Direction::UpLeft, Direction::Left, Direction::UpRight},
    {Direction::UpLeft, Direction::UpLeft, Direction::DownRight},
    {Direction::UpRight, Direction::Up, Direction::DownRight},
    {Direction::UpRight, Direction::Right, Direction::UpLeft},
    {Direction::UpRight, Direction::UpRight, Direction::DownLeft},
    {Direction::DownLeft, Direction::Down, Direction::UpLeft},
    {Direction::DownLeft, Direction::Left, Direction::DownRight},
    {Direction::DownLeft, Direction::DownLeft, Direction::UpRight},
    {Direction::DownRight, Direction::Down, Direction::UpRight},
    {Direction::DownRight, Direction::Right, Direction::DownLeft},
    {Direction::DownRight, Direction::DownRight, Direction::UpLeft},
}};

// The meetings of the slot at `index`, by the table above, against the first slot found at each
// neighbour cell. An absent neighbour matches nothing. Out-of-range index: 0.
int CountConnections(const BoardState& board, std::size_t index);

// Recounts every slot's ConnectCount from scratch, in list order.
void UpdateConnectCount(BoardState& board);

// The meetings a slot's shape needs to be closed: 4 for a cross (straight or diagonal), 3 for a
// three-way junction, otherwise 2 — a slot with no stubs too, so it can never be met.
int RequiredConnectCount(const SlotFlags& flags);

// What the clear rule found.
enum class ConnectState {
    Connected,     // every slot exactly met: the board is cleared
    Unmet,         // the first slot not exactly met has too few
    OverConnected, // the first slot not exactly met has too many
};

struct ConnectResult {
    ConnectState State = ConnectState::Unmet;
    // The first slot in list order that is not exactly met; -1 when connected.
    int SlotIndex = -1;
    // Every slot exactly met: the verdict that clears a board.
    constexpr bool AllMet() const { return State == ConnectState::Connected; }
    constexpr bool operator==(const ConnectResult&) const = default;
};

// The clear rule over the counts as they stand (no recount): the walk stops at the first slot
// whose ConnectCount differs from its required count. An empty board is connected.
ConnectResult IsConnected(const BoardState& board);

// UpdateConnectCount, then IsConnected: the whole check a completed tap asks for. (The board's
// IsCleared asks this and raises the clear; the play screen's IsCleared flag is what it found.)
ConnectResult ClearVerdict(BoardState& board);

// Every slot whose ConnectCount (as it stands) is above what its shape requires, in list order.
std::vector<std::size_t> OverConnectedSlots(const BoardState& board);

// The slots fall into shapes joined through stub meetings; a slot that meets nobody is a shape of
// its own. Each slot's shape, numbered from 0 in list order of first appearance.
std::vector<int> ShapeGroups(const BoardState& board);
// How many shapes there are: the board's `s` for a solved layout.
int CountShapes(const BoardState& board);

// How many partner stubs the `stub` of the slot at `index` meets: 0 or 1 for a side stub, up to
// 3 for a corner stub. 0 when the slot lacks the stub or the index is out of range.
int StubPartners(const BoardState& board, std::size_t index, Direction stub);

struct Shape {
    std::vector<std::size_t> Slots; // in list order
    // Every slot of the shape meets exactly as many partners as its shape requires and every
    // stub of it meets exactly one partner (counted afresh, whatever the stored counts say). A
    // corner where three lines meet gives its slots the right counts but is no closed line.
    bool Closed = false;
    bool operator==(const Shape&) const = default;
};
// Every shape, numbered as ShapeGroups numbers them.
std::vector<Shape> Shapes(const BoardState& board);
// Only the closed ones.
std::vector<Shape> ClosedShapes(const BoardState& board);

// The shapes the goal count counts: the board's shapes, each Closed only when it is closed and
// holds exactly the slots of one of `solved` (the solved layout's shapes). A loop the player
// closes some other way is no step toward the clear, so it never counts, and with every shape of
// the solved layout closed the board is cleared.
std::vector<Shape> GoalShapes(const BoardState& board, const std::vector<Shape>& solved);

// The slots whose stubs differ from those of the same slot in `solution` (a state of the same
// slots), in list order; a slot the solution lacks differs. Empty: the board shows the solution.
std::vector<std::size_t> DifferingSlots(const BoardState& board, const BoardState& solution);

} // namespace Brisvan
