#include "game/board/BoardState.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Brisvan {

namespace {

constexpr std::int32_t kNoSlot = -1;

constexpr std::size_t DirectionSlot(Direction d) {
    return static_cast<std::size_t>(d);
}

} // namespace

// Cell → first slot in list order. A dense grid over the slots' bounding box when that box is not
// much larger than the slots themselves (every real level); otherwise, for scattered coordinates
// that level data may hold, the occupied cells sorted for a binary search. Each slot's eight
// neighbours are looked up once, here.
struct BoardState::Index {
    std::int64_t minX = 0, minY = 0, width = 0, height = 0;
    std::vector<std::int32_t> grid; // width × height, row by row; kNoSlot where no slot is
    struct Cell {
        std::int64_t x, y;
        std::int32_t slot;
    };
    std::vector<Cell> sparse; // sorted by (x, y) when the grid is not used
    std::vector<BoardState::NeighbourRow> neighbours; // by Direction value, None unused

    explicit Index(std::span<const SlotRecord> slots) {
        if (!slots.empty()) BuildCells(slots);
        neighbours.resize(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            auto& row = neighbours[i];
            row.fill(npos);
            for (Direction d : kStubDirections) {
                const GridPoint offset = NeighbourOffset(d);
                const std::int32_t found =
                    Find(std::int64_t{slots[i].X} + offset.x, std::int64_t{slots[i].Y} + offset.y);
                row[DirectionSlot(d)] = found == kNoSlot ? npos : static_cast<std::size_t>(found);
            }
        }
    }

    void BuildCells(std::span<const SlotRecord> slots) {
        std::int64_t maxX = std::numeric_limits<std::int64_t>::min(), maxY = maxX;
        minX = std::numeric_limits<std::int64_t>::max(), minY = minX;
        for (const SlotRecord& s : slots) {
            minX = std::min<std::int64_t>(minX, s.X), maxX = std::max<std::int64_t>(maxX, s.X);
            minY = std::min<std::int64_t>(minY, s.Y), maxY = std::max<std::int64_t>(maxY, s.Y);
        }
        const std::int64_t w = maxX - minX + 1, h = maxY - minY + 1;
        const std::int64_t limit = std::max<std::int64_t>(1024, 8 * static_cast<std::int64_t>(slots.size()));
        if (w <= limit && h <= limit && w * h <= limit) {
            width = w, height = h;
            grid.assign(static_cast<std::size_t>(w * h), kNoSlot);
            for (std::size_t i = 0; i < slots.size(); ++i) {
                std::int32_t& cell = grid[static_cast<std::size_t>((slots[i].Y - minY) * w + (slots[i].X - minX))];
                if (cell == kNoSlot) cell = static_cast<std::int32_t>(i);
            }
            return;
        }
        sparse.reserve(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i)
            sparse.push_back({slots[i].X, slots[i].Y, static_cast<std::int32_t>(i)});
        // Stable by cell, so the first of a repeated cell stays first; then keep only that one.
        std::stable_sort(sparse.begin(), sparse.end(),
                         [](const Cell& a, const Cell& b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
        sparse.erase(std::unique(sparse.begin(), sparse.end(),
                                 [](const Cell& a, const Cell& b) { return a.x == b.x && a.y == b.y; }),
                     sparse.end());
    }

    std::int32_t Find(std::int64_t x, std::int64_t y) const {
        if (!grid.empty()) {
            const std::int64_t cx = x - minX, cy = y - minY;
            if (cx < 0 || cy < 0 || cx >= width || cy >= height) return kNoSlot;
            return grid[static_cast<std::size_t>(cy * width + cx)];
        }
        const auto it = std::lower_bound(sparse.begin(), sparse.end(), std::pair(x, y),
                                         [](const Cell& c, const std::pair<std::int64_t, std::int64_t>& p) {
                                             return std::pair(c.x, c.y) < p;
                                         });
        return it != sparse.end() && it->x == x && it->y == y ? it->slot : kNoSlot;
    }
};

namespace {

std::size_t ToIndex(std::int32_t slot) {
    return slot == kNoSlot ? BoardState::npos : static_cast<std::size_t>(slot);
}

} // namespace

BoardState::BoardState() : BoardState(std::vector<SlotRecord>{}) {}

BoardState::BoardState(std::vector<SlotRecord> slots)
    : slots_(std::move(slots)), index_(std::make_shared<const Index>(slots_)) {}

std::size_t BoardState::IndexAt(std::int64_t x, std::int64_t y) const {
    return ToIndex(index_->Find(x, y));
}

const SlotRecord* BoardState::At(std::int64_t x, std::int64_t y) const {
    const std::size_t i = IndexAt(x, y);
    return i == npos ? nullptr : &slots_[i];
}

std::size_t BoardState::NeighbourIndex(std::size_t index, Direction d) const {
    if (index >= slots_.size() || d == Direction::None) return npos;
    const std::size_t slot = DirectionSlot(d);
    if (slot >= 9) return npos;
    return index_->neighbours[index][slot];
}

const BoardState::NeighbourRow& BoardState::Neighbours(std::size_t index) const {
    return index_->neighbours[index];
}

const SlotRecord* BoardState::Neighbour(std::size_t index, Direction d) const {
    const std::size_t i = NeighbourIndex(index, d);
    return i == npos ? nullptr : &slots_[i];
}

void BoardState::SetFlags(std::size_t index, const SlotFlags& flags) {
    if (index < slots_.size()) slots_[index].Flags = flags;
}

void BoardState::SetConnectCount(std::size_t index, int count) {
    if (index < slots_.size()) slots_[index].ConnectCount = count;
}

} // namespace Brisvan
