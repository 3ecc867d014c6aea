// The board's scene data: the board and slot templates (the line pictures they show are in
// LineTable.h).
#pragma once

#include "engine/core/Template.h"

namespace Brisvan {

engine::Template MakeBoardTemplate();
// A tile: a sprite renderer for its lines, a collider covering the cell, the slot itself.
engine::Template MakeSlotTemplate();

} // namespace Brisvan
