#include "game/board/BoardRules.h"

#include <cstdint>

namespace Brisvan {

namespace {

// Neighbour cells are compared in wide arithmetic: level data may put a slot at the edge of the
// 32-bit range, and its neighbour beyond it is simply absent.
const SlotRecord* FindAt(std::span<const SlotRecord> slots, std::int64_t x, std::int64_t y) {
    for (const SlotRecord& slot : slots)
        if (slot.X == x && slot.Y == y) return &slot;
    return nullptr;
}

constexpr std::size_t Index(Direction d) {
    return static_cast<std::size_t>(d);
}

} // namespace

const SlotRecord* GetSlot(std::span<const SlotRecord> slots, int x, int y) {
    return FindAt(slots, x, y);
}

const SlotRecord* GetSlot(std::span<const SlotRecord> slots, GridPoint cell) {
    return FindAt(slots, cell.x, cell.y);
}

int CountConnections(std::span<const SlotRecord> slots, std::size_t index) {
    if (index >= slots.size()) return 0;
    const SlotRecord& slot = slots[index];

    // All eight neighbours are looked up before any stub is tested.
    std::array<const SlotRecord*, 9> neighbours{};
    for (Direction d : kStubDirections) {
        const GridPoint offset = NeighbourOffset(d);
        neighbours[Index(d)] =
            FindAt(slots, std::int64_t{slot.X} + offset.x, std::int64_t{slot.Y} + offset.y);
    }

    int count = 0;
    for (const Meeting& m : kMeetings) {
        const SlotRecord* other = neighbours[Index(m.neighbour)];
        if (slot.Flags.Has(m.stub) && other != nullptr && other->Flags.Has(m.partner)) ++count;
    }
    return count;
}

void UpdateConnectCount(std::span<SlotRecord> slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].ConnectCount = CountConnections(slots, i);
    }
}

int RequiredConnectCount(const SlotFlags& flags) {
    if (IsCross(flags)) return 4;
    if (IsHalfCross(flags)) return 3;
    return 2;
}

ConnectResult IsConnected(std::span<const SlotRecord> slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int required = RequiredConnectCount(slots[i].Flags);
        const int count = slots[i].ConnectCount;
        if (count < required) return {ConnectState::Unmet, static_cast<int>(i)};
        if (count > required) return {ConnectState::OverConnected, static_cast<int>(i)};
    }
    return {ConnectState::Connected, -1};
}

ConnectResult IsCleared(std::span<SlotRecord> slots) {
    UpdateConnectCount(slots);
    return IsConnected(slots);
}

} // namespace Brisvan
