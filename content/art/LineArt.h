// The line pictures of the tiles, drawn by code: anti-aliased, round-capped white strokes from the
// cell centre to the middle of a side or to a corner, with a dot where three or more stubs meet.
// White, so the sprite renderer's colour tints them to the theme.
#pragma once

#include "engine/render/Sprite.h"
#include "game/board/LineSprites.h"

namespace Brisvan::Art {

inline constexpr float kStrokeWidth = 0.16f; // of the cell
inline constexpr float kJunctionDot = 0.22f; // of the cell
// The marks under a tile's lines, in cells. A fixed tile wears a frame, an obstacle a tinted plate
// the size of the frame: both read at a glance on a 10 x 10 board and never as each other. Each
// tile of a crowded board stands on a faint backing cell; the gap between neighbours shows whose
// stroke is whose.
inline constexpr float kMarkSide = 0.8f;
inline constexpr float kMarkRadius = 0.14f;
inline constexpr float kFrameStroke = 0.075f;
inline constexpr float kPlateAlpha = 0.3f;
inline constexpr float kBackingSide = 0.92f;
inline constexpr float kBackingRadius = 0.16f;
inline constexpr float kBackingAlpha = 0.07f;
// A resting tile is drawn 1.035 times its cell; the pictures are drawn that much smaller, so on
// the board the stubs end exactly on the cell's edge and neighbouring caps coincide.
inline constexpr float kRestingScale = 1.035f;

// The picture of one cell drawn at `pixels` per cell (any size: the board's tiles are drawn at
// the screen's own pixel size, which is seldom whole, so they are copied pixel for pixel). Strokes end
// exactly on the cell's edge, at a side's middle or a corner, with a round cap; the bitmap reaches half a
// stroke beyond the cell on every side so the caps are whole. Where four tiles' stubs meet at a corner, or a
// diagonal line runs on through it, the caps of the tiles overlap into one unbroken line.
// `joined`: every stub ends flat on the cell's edge instead of in a cap. A cleared board's stubs
// all meet a partner there, and two caps overlapping across the seam would show a faint lump
// where their soft edges add up.
engine::Bitmap DrawLines(const SlotFlags& stubs, float pixels, bool joined = false);
// Pixels of the margin around the cell in a bitmap drawn at `pixels` per cell; the bitmap is
// ceil(pixels) + 2 margins wide.
int LineMargin(float pixels);
// The side of the square bitmaps DrawLines and DrawMark give at `pixels` per cell.
int LineSide(float pixels);
int MarkSide(float pixels);
// A sprite of a line picture: one world unit per cell, centred on the cell.
engine::SpriteRef MakeLineSprite(LineSprite sprite, float pixels, bool joined = false);
enum class Mark { Fixed, Obstacle, Backing };
// A mark under a tile's lines, centred on the cell, anti-aliased, white (the plate and the backing
// cell with their own alpha).
engine::Bitmap DrawMark(Mark mark, float pixels);
engine::SpriteRef MakeMarkSprite(Mark mark, float pixels);
// A line or mark picture drawn at another size, stretched (bilinear) to a `side`-pixel bitmap at
// `pixels` per cell: what the renderer would show of the old one stretched, but at the new size's
// own pixels, so that it is copied one to one and made in a fraction of the time a drawing takes.
// The pictures are white, so only their coverage is stretched.
engine::SpriteRef StretchLineSprite(const engine::Sprite& drawn, float pixels, int side);

} // namespace Brisvan::Art
