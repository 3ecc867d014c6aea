// The title logo drawn by code: the letters as monoline strokes in the weight of the tile lines,
// the number mark (a rounded tile with the 2 cut out of it, so it turns like a tile), and the
// four-pointed sparkle. White, so an image's colour tints them.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Brisvan {

struct LogoPicture {
    engine::SpriteRef sprite;
    engine::Vec2 size; // reference pixels the picture is drawn for
};

// "BRISVAN" with capitals `capHeight` reference pixels tall.
LogoPicture MakeLogotype(float capHeight, float scale);
// The size MakeLogotype draws for, without drawing.
engine::Vec2 LogotypeSize(float capHeight);
// The mark in a square of `size` reference pixels.
engine::SpriteRef MakeNumberMark(float size, float scale);
// A four-pointed star in a square of `size` reference pixels.
engine::SpriteRef MakeSparkle(float size, float scale);

} // namespace Brisvan
