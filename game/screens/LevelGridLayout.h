// Where the level select puts each chapter's heading and each level's cell, as plain numbers:
// five cells a row at the phone's width, every chapter under its heading. Reference pixels: x
// from the list's middle, y down from its top (centres). Also the cell under a point and the
// cursor's steps between cells.
#pragma once

#include <optional>
#include <vector>

#include "game/levels/LevelChapters.h"

namespace Brisvan {

namespace LevelGrid {
inline constexpr int kColumns = 5;
inline constexpr float kCell = 160;  // a cell's side
inline constexpr float kPitch = 190; // from one cell's centre to the next
inline constexpr float kHeading = 130; // a chapter's heading, above its first row
inline constexpr float kChapterGap = 40; // after a chapter's last row
inline constexpr float kTopPad = 16, kBottomPad = 120;
} // namespace LevelGrid

struct GridCell {
    int Level = 0;
    float X = 0, Y = 0;
};
struct GridHeading {
    std::size_t Chapter = 0; // index into the chapters
    float Y = 0;             // the heading's centre
    float Top = 0, Bottom = 0; // the chapter's span, heading and rows
};
struct GridLayout {
    std::vector<GridCell> Cells; // level i + 1 at i
    std::vector<GridHeading> Headings;
    float Height = 0;
    const GridCell* CellOf(int level) const;
};

GridLayout LayOutGrid(const std::vector<LevelChapter>& chapters);

// The level whose cell holds the point, or none (between cells, on a heading).
std::optional<int> LevelAt(const GridLayout& layout, float x, float y);

// The level the cursor goes to from `level` with an arrow: left and right one level on (or
// back), up and down (`down` positive) to the nearest cell of the row above or below. It stays
// where it is at either end.
int CursorStep(const GridLayout& layout, int level, int right, int down);

// The chapter heading in view at a scroll offset: the last one that starts above the view's top.
std::size_t ChapterAt(const GridLayout& layout, float offset);

} // namespace Brisvan
