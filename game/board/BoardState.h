// A board's state as one plain value: the records of its slots in list order and the index of
// their cells. The game's board and tiles are a view of it, the level tools work on it directly,
// and the rules (BoardRules, Rotation) are functions over it.
//
// A slot's cell never changes once the state is made, so the cell index is built once and shared
// by every copy: copying a state copies the records alone, and two states compare by their records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/board/SlotRecord.h"

namespace Brisvan {

class BoardState {
public:
    // No slot there.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    BoardState();
    // Any list of records is a board: the cell index is built here.
    BoardState(std::vector<SlotRecord> slots);

    std::size_t Size() const { return slots_.size(); }
    bool Empty() const { return slots_.empty(); }
    std::span<const SlotRecord> Slots() const { return slots_; }
    const SlotRecord& operator[](std::size_t index) const { return slots_[index]; }

    // The first slot in list order at the cell, or npos. No bounds test: any cell off the grid,
    // even one beyond the 32-bit range, simply holds nothing; a slot that repeats an earlier
    // one's cell is never found.
    std::size_t IndexAt(std::int64_t x, std::int64_t y) const;
    std::size_t IndexAt(GridPoint cell) const { return IndexAt(cell.x, cell.y); }
    const SlotRecord* At(std::int64_t x, std::int64_t y) const;
    const SlotRecord* At(GridPoint cell) const { return At(cell.x, cell.y); }
    // The slot the count looks at in direction d of slot `index`, or npos (None: npos).
    std::size_t NeighbourIndex(std::size_t index, Direction d) const;
    const SlotRecord* Neighbour(std::size_t index, Direction d) const;
    // All of them at once, by Direction value (entry 0, None, is always npos); index in range.
    using NeighbourRow = std::array<std::size_t, 9>;
    const NeighbourRow& Neighbours(std::size_t index) const;

    // What may change of a slot: its stubs, and the count the last check found. Out of range: ignored.
    void SetFlags(std::size_t index, const SlotFlags& flags);
    void SetConnectCount(std::size_t index, int count);

    bool operator==(const BoardState& other) const { return slots_ == other.slots_; }

private:
    struct Index;

    std::vector<SlotRecord> slots_;
    std::shared_ptr<const Index> index_;
};

} // namespace Brisvan
