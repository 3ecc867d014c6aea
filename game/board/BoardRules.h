// The board's rules over plain slot records: which stubs meet, how many meetings each slot has,
// and when a board is cleared. The game's board and the level tools both decide "cleared" here.
#pragma once

#include <array>
#include <span>

#include "game/board/SlotRecord.h"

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

// The first slot in list order at (x, y), or null. A linear scan with no bounds test: an
// off-grid cell simply finds nothing, and a slot that repeats an earlier one's cell is never found.
const SlotRecord* GetSlot(std::span<const SlotRecord> slots, int x, int y);
const SlotRecord* GetSlot(std::span<const SlotRecord> slots, GridPoint cell);

// The meetings of the slot at `index`, by the table above, against the first slot found at each
// neighbour cell. An absent neighbour matches nothing. Out-of-range index: 0.
int CountConnections(std::span<const SlotRecord> slots, std::size_t index);

// Recounts every slot's ConnectCount from scratch, in list order.
void UpdateConnectCount(std::span<SlotRecord> slots);

// The meetings a slot's shape needs to be closed: 4 for a cross (straight or diagonal), 3 for a
// three-way junction, otherwise 2 — a slot with no stubs too, so it can never be met.
int RequiredConnectCount(const SlotFlags& flags);

// What the clear rule found, and what the board does about the over-connection alert.
enum class ConnectState {
    Connected,     // every slot exactly met: hide the alert (after its pause); the board is cleared
    Unmet,         // the first slot not exactly met has too few: leave the alert as it is
    OverConnected, // the first slot not exactly met has too many: show the alert
};

struct ConnectResult {
    ConnectState State = ConnectState::Unmet;
    // The first slot in list order that is not exactly met; -1 when connected.
    int SlotIndex = -1;
    constexpr bool IsCleared() const { return State == ConnectState::Connected; }
    constexpr bool operator==(const ConnectResult&) const = default;
};

// The clear rule over the counts as they stand (no recount): the walk stops at the first slot
// whose ConnectCount differs from its required count. An empty board is connected.
ConnectResult IsConnected(std::span<const SlotRecord> slots);

// UpdateConnectCount, then IsConnected: the whole check a completed tap asks for.
ConnectResult IsCleared(std::span<SlotRecord> slots);

} // namespace Brisvan
