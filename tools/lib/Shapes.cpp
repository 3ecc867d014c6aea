/*
 * Works out shape facts from the board's own tables and lookups, so the tools and the game agree
 * on what counts as a line. A slot's flags are tested against the sprite catalogue or the meeting
 * table, while layout questions go from CountShapes() to ShapeGroups(), which finds partners
 * through NeighbourSlot() and merges them in a union-find over slot indices.
 */
#include "tools/lib/Shapes.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "game/board/BoardRules.h"
#include "game/board/LineSprites.h"
#include "game/board/Rotation.h"

namespace Brisvan::Tools {

bool HasOwnSprite(const SlotFlags& flags) {
    if (flags == SlotFlags{}) return false;
    // The chosen sprite may show other stubs than those asked for, so its own stubs are compared
    // with the request.
    const auto sprite = ChooseLineSprite(flags);
    return sprite && LineSpriteStubs(*sprite) == flags;
}

std::vector<SlotFlags> SpriteShapes() {
    std::vector<SlotFlags> shapes;
    for (const LineSpriteEntry& entry : kLineSprites)
        if (HasOwnSprite(entry.stubs)) shapes.push_back(entry.stubs);
    return shapes;
}

int MaxConnections(const SlotFlags& flags) {
    int rows = 0;
    for (const Meeting& m : kMeetings)
        if (flags.Has(m.stub)) ++rows;
    return rows;
}

int DistinctTurns(const SlotFlags& flags) {
    // The quarter turn has to be tested first: flags it leaves alone also survive a half turn and
    // would otherwise give 2.
    if (RotateFlags(flags, 1) == flags) return 1;
    if (RotateFlags(flags, 2) == flags) return 2;
    return 4;
}

const SlotRecord* NeighbourSlot(std::span<const SlotRecord> slots, const SlotRecord& slot, Direction d) {
    const GridPoint o = NeighbourOffset(d);
    const std::int64_t x = std::int64_t{slot.X} + o.x, y = std::int64_t{slot.Y} + o.y;
    // Level data may hold any coordinate: a neighbour beyond the 32-bit range is simply absent.
    if (x != static_cast<std::int32_t>(x) || y != static_cast<std::int32_t>(y)) return nullptr;
    return GetSlot(slots, static_cast<int>(x), static_cast<int>(y));
}

namespace {

int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
        auto& p = parent[static_cast<std::size_t>(i)];
        // Points each visited entry at its grandparent, which shortens later walks.
        p = parent[static_cast<std::size_t>(p)];
        i = p;
    }
    return i;
}

} // namespace

std::vector<int> ShapeGroups(std::span<const SlotRecord> slots) {
    std::vector<int> parent(slots.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SlotRecord& slot = slots[i];
        for (const Meeting& m : kMeetings) {
            if (!slot.Flags.Has(m.stub)) continue;
            const SlotRecord* other = NeighbourSlot(slots, slot, m.neighbour);
            if (other == nullptr || !other->Flags.Has(m.partner)) continue;
            const int a = Root(parent, static_cast<int>(i));
            // The subtraction is an index only while NeighbourSlot() returns a pointer into this
            // same span.
            const int b = Root(parent, static_cast<int>(other - slots.data()));
            if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    std::vector<int> group(slots.size(), -1), label(slots.size(), -1);
    int next = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto& l = label[static_cast<std::size_t>(Root(parent, static_cast<int>(i)))];
        if (l < 0) l = next++;
        group[i] = l;
    }
    return group;
}

int CountShapes(std::span<const SlotRecord> slots) {
    int shapes = 0;
    // Groups 0, 1, 0 give 2; an empty layout gives 0.
    for (int g : ShapeGroups(slots))
        shapes = std::max(shapes, g + 1);
    return shapes;
}

} // namespace Brisvan::Tools
