// What the level tools ask of a slot's shape and of a whole layout, answered through the board's
// own rules: which shapes have a picture of their own, how many meetings a shape can ever make,
// and how many distinct ways it can face.
#pragma once

#include <vector>

#include "game/board/SlotRecord.h"

namespace Brisvan {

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

// A layout's shapes are the board's own: ShapeGroups and CountShapes of BoardRules.

} // namespace Brisvan
