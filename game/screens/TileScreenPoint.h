// Where a tile sits on screen, taken from the tile itself: the keyboard's tap, the script driver's
// presses and the state JSON all read it here, so a turned board is pressed where it is drawn.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Brisvan {

class SlotBase;

// The tile's centre in screen pixels through the main camera; nothing without a camera.
std::optional<engine::Vec2> TileScreenPoint(const SlotBase& slot);

} // namespace Brisvan
