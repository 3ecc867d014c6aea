// UI shapes drawn by code: anti-aliased rounded rectangles (pill buttons, cards) and rings,
// white so an image's colour tints them. Rectangles are nine-sliced, so one small bitmap serves
// every size.
#pragma once

#include "engine/render/Sprite.h"

namespace Brisvan::Art {

// A rounded rectangle whose corners have `radius` reference pixels, drawn at `scale` screen
// pixels per reference pixel.
engine::SpriteRef MakeRoundedRect(float radius, float scale);
// A ring of `diameter` reference pixels and `thickness` reference pixels, for spinners and icons.
engine::SpriteRef MakeRing(float diameter, float thickness, float scale);
// A filled circle.
engine::SpriteRef MakeDisc(float diameter, float scale);

} // namespace Brisvan::Art
