/*
 * Splits the catalogue into runs of equal chapter numbers in one pass, and finds a level's run as
 * the first one whose last level reaches it.
 */
#include "game/levels/LevelChapters.h"

#include <algorithm>

namespace Brisvan {

std::vector<LevelChapter> ChaptersOf(const std::vector<LData>& catalogue) {
    std::vector<LevelChapter> chapters;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const int number = std::max(catalogue[i].c, 0);
        // Only the latest run is compared, so a number that returns after another one opens a
        // second chapter.
        if (chapters.empty() || chapters.back().Number != number)
            chapters.push_back({number, static_cast<int>(i) + 1, 0});
        ++chapters.back().Count;
    }
    return chapters;
}

std::size_t ChapterOf(const std::vector<LevelChapter>& chapters, int level) {
    for (std::size_t i = 0; i < chapters.size(); ++i)
        if (level <= chapters[i].Last()) return i;
    return chapters.empty() ? 0 : chapters.size() - 1;
}

} // namespace Brisvan
