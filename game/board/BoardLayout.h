// Where a board's cells sit in the world, how large the camera must be to show the board, and
// how far the level's quarter turns turn the board: plain numbers for the board view to apply.
#pragma once

namespace Brisvan {

// The world position of a cell's centre: one unit per cell, the grid centred on the origin, z = 0.
struct SlotPosition {
    float x = 0;
    float y = 0;
    constexpr bool operator==(const SlotPosition&) const = default;
};
SlotPosition GetSlotPos(int horizontal, int vertical, int x, int y);

// The Classic board's camera size for a board whose larger side is `side` cells: 5 up to 4 cells,
// 6 for 5, 7 for 6, 8.25 for 7 and 8 (the pack's largest), 9.5 for 9 and 10.5 beyond.
float CamSizeForSide(int side);

// The camera's orthographic size fitted to `size`: the size plus a half-unit margin, whatever the
// camera held before, so a board is framed the same however the player reached it.
float FittedCameraSize(float size);
// The same on a screen `aspect` wide per unit of its height, for a board whose larger side is
// `slot` cells: on a screen too narrow for that size (a tall phone) the camera grows until the
// board's width, with half a tile beside it on each side, fits; elsewhere the size above. The
// larger side stands for the width, so a board turned a quarter fits as well. On a screen wider
// than tall (the sideways layout, its bars in columns beside the board) the board takes the height
// and the width between the columns instead, whatever `size`.
float FittedCameraSize(float size, int slot, float aspect);

// Whether each tile stands on a backing cell: on boards of 7 or more cells a side, and wherever
// diagonal stubs run (up to four tiles' lines meet at a corner there, and the cell shows whose
// stroke is whose).
bool ShowsBackingCells(int largerSide, bool diagonals);

// The level's `r` turns the board object by r quarter turns clockwise on screen: this many degrees
// added to its angle about the view axis (negative is clockwise, the host's convention).
float BoardTurnDegrees(int rotate);
// The same turn as 0 to 3 quarter turns clockwise.
int BoardQuarterTurns(int rotate);

} // namespace Brisvan
