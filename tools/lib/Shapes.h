// What the level tools ask of a slot's shape and of a whole layout, answered through the board's
// own rules: which shapes have a picture of their own, how many meetings a shape can ever make,
// how many distinct ways it can face, and how many closed shapes a layout holds.
#pragma once

#include <span>
#include <vector>

#include "game/board/SlotRecord.h"

namespace Brisvan::Tools {

// The game draws this shape with a sprite whose stubs are exactly these (so not the diagonal
// cross, not a lone diagonal stub, not an illegal line, and not the empty tile).
bool HasOwnSprite(const SlotFlags& flags);

// Every shape with a sprite of its own, in the line catalogue's order.
std::vector<SlotFlags> SpriteShapes();

// The most meetings the shape could make, whatever its neighbours: one per row of the meeting
// table whose stub it has (a straight stub meets one partner, a diagonal one up to three).
int MaxConnections(const SlotFlags& flags);

// How many distinct flag sets a run of quarter turns gives: 1 for a cross, 2 for a straight line
// of either kind, 4 otherwise.
int DistinctTurns(const SlotFlags& flags);

// The slot the count looks at in direction d of `slot` (the first one in list order at that cell),
// or null.
const SlotRecord* NeighbourSlot(std::span<const SlotRecord> slots, const SlotRecord& slot, Direction d);

// The slots fall into groups joined through stub meetings (counted as the rules count them); a
// slot that meets nobody is a group of its own. Returns each slot's group, numbered from 0 in
// list order of first appearance.
std::vector<int> ShapeGroups(std::span<const SlotRecord> slots);
// How many groups there are: the board's `s` for a solved layout.
int CountShapes(std::span<const SlotRecord> slots);

} // namespace Brisvan::Tools
