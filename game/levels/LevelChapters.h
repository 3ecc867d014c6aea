// The catalogue's levels grouped in chapters, as the pack's curve made them: a run of levels
// with the same chapter number is one chapter. A catalogue that names no chapters is one
// untitled chapter, so every pack shows.
#pragma once

#include <vector>

#include "game/levels/LevelDocuments.h"

namespace Brisvan {

struct LevelChapter {
    int Number = 0; // from 1; 0 for an untitled run
    int First = 1;  // its first level, from 1
    int Count = 0;
    int Last() const { return First + Count - 1; }
    bool operator==(const LevelChapter&) const = default;
};

std::vector<LevelChapter> ChaptersOf(const std::vector<LData>& catalogue);

// The chapter that holds `level` (an index into `chapters`), or the nearest one at either end.
std::size_t ChapterOf(const std::vector<LevelChapter>& chapters, int level);

} // namespace Brisvan
