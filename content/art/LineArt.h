// The line pictures of the tiles, drawn by code: anti-aliased, round-capped white strokes from the
// cell centre to the middle of a side or to a corner, with a dot where three or more stubs meet.
// White, so the sprite renderer's colour tints them to the theme.
#pragma once

#include "engine/render/Sprite.h"
#include "game/board/LineSprites.h"

namespace Brisvan::Art {

inline constexpr float kStrokeWidth = 0.16f; // of the cell
inline constexpr float kJunctionDot = 0.22f; // of the cell

// One cell of `pixels` × `pixels`; strokes end exactly at the cell's edge, so the half caps of
// neighbouring tiles join into one round end.
engine::Bitmap DrawLines(const SlotFlags& stubs, int pixels);
// A sprite of one world unit for a line picture.
engine::SpriteRef MakeLineSprite(LineSprite sprite, int pixels);

} // namespace Brisvan::Art
