/*
 * Turns the chapters into cell and heading positions once, then answers queries on that result
 * without changing it. Each query reads only the layout it is given. The scans of the cells are
 * linear, and CellOf alone indexes by level.
 */
#include "game/screens/LevelGridLayout.h"

#include <cmath>
#include <limits>

namespace Brisvan {

using namespace LevelGrid;

// Level n is read from index n - 1 without checking the cell's own Level, so the chapters must run
// on from level 1 with no gaps or repeats.
const GridCell* GridLayout::CellOf(int level) const {
    return level >= 1 && level <= static_cast<int>(Cells.size()) ? &Cells[static_cast<std::size_t>(level - 1)]
                                                                  : nullptr;
}

GridLayout LayOutGrid(const std::vector<LevelChapter>& chapters) {
    GridLayout layout;
    float y = kTopPad;
    // Centres the columns on x = 0: -190 * 4 / 2 = -380, so they stand at -380, -190, 0, 190 and
    // 380.
    const float left = -kPitch * (kColumns - 1) / 2;
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const LevelChapter& chapter = chapters[c];
        GridHeading heading{c, y + kHeading / 2, y, 0};
        y += kHeading;
        for (int i = 0; i < chapter.Count; ++i)
            layout.Cells.push_back({chapter.First + i, left + kPitch * static_cast<float>(i % kColumns),
                                    y + kPitch * static_cast<float>(i / kColumns) + kCell / 2});
        // Rounds up, so 7 levels take 2 rows. The last row has no gap below it: 2 * 190 - 30 + 40
        // moves y on by 390.
        const int rows = (chapter.Count + kColumns - 1) / kColumns;
        y += kPitch * static_cast<float>(rows) - (kPitch - kCell) + kChapterGap;
        heading.Bottom = y;
        layout.Headings.push_back(heading);
    }
    layout.Height = y + kBottomPad;
    return layout;
}

std::optional<int> LevelAt(const GridLayout& layout, float x, float y) {
    for (const GridCell& cell : layout.Cells)
        if (std::abs(x - cell.X) <= kCell / 2 && std::abs(y - cell.Y) <= kCell / 2) return cell.Level;
    return std::nullopt;
}

int CursorStep(const GridLayout& layout, int level, int right, int down) {
    const GridCell* from = layout.CellOf(level);
    if (!from) return layout.Cells.empty() ? level : 1;
    if (right != 0) {
        const int to = level + (right > 0 ? 1 : -1);
        return layout.CellOf(to) ? to : level;
    }
    if (down == 0) return level;
    // The nearest row that way, then the cell of it nearest in x.
    float rowY = std::numeric_limits<float>::infinity();
    for (const GridCell& cell : layout.Cells) {
        // The sign makes rows in the wanted direction positive; the 0.5 leaves out the cell's own
        // row.
        const float dy = (cell.Y - from->Y) * static_cast<float>(down > 0 ? 1 : -1);
        if (dy > 0.5f && dy < std::abs(rowY - from->Y)) rowY = cell.Y;
    }
    if (!std::isfinite(rowY)) return level;
    int best = level;
    float bestDx = std::numeric_limits<float>::infinity();
    // Exact equality works because every cell of a row gets its Y from the same sum. From x = 380
    // down to a row of two cells, the one at -190 wins.
    for (const GridCell& cell : layout.Cells)
        if (cell.Y == rowY && std::abs(cell.X - from->X) < bestDx) best = cell.Level, bestDx = std::abs(cell.X - from->X);
    return best;
}

std::size_t ChapterAt(const GridLayout& layout, float offset) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < layout.Headings.size(); ++i)
        if (layout.Headings[i].Top <= offset + kHeading / 2) at = i;
    return at;
}

} // namespace Brisvan
