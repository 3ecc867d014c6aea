// The board's scene data: the board and slot templates, and the 38 line pictures drawn at the
// pixel size the screen needs.
#pragma once

#include "engine/core/Template.h"

namespace Brisvan {

class LineController;

engine::Template MakeBoardTemplate();
// A tile: a sprite renderer for its lines, a collider covering the cell, the slot itself.
engine::Template MakeSlotTemplate();
// Draws every picture of the table at `cellPixels` per tile.
void FillLineSprites(LineController& lines, int cellPixels);
// The pixel size of one cell on a screen `screenHeight` pixels tall when the camera shows the
// board closest (a cell is never drawn larger on that screen).
int LineSpritePixels(float screenHeight);
// Fills the table for this screen now and again whenever the screen's height asks for another
// size; the tiles showing a picture move to its new drawing.
void KeepLineSpritesDrawn(LineController& lines);

} // namespace Brisvan
