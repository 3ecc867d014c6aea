// The Classic pack as a curve: ranges of levels, each with its board size, shape mix, seed and
// tutorial idea, read from one data file. Building a pack generates every level from its range
// with the game's generator; the same curve always gives the same pack. The shipped pack is the
// committed documents, not what a build of today's generator would give: players' progress is
// stored against those boards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"
#include "game/puzzles/Generator.h"

namespace Brisvan::Tools {

// One range of levels; level i of the range (from 0) is generated with seed `seed` + i, or, when
// that board is in the pack already, `seed` + i + 10000, + 20000 and so on.
struct CurveRange {
    int levels = 1;
    int width = 3;
    int height = 3;
    std::string mix = "straight"; // a StubMix name
    bool junctions = false;
    int obstacles = 0;
    int fixed = 0;
    double fill = 0.7;
    int shapes = 0; // exactly this many shapes per board; 0 for any
    int seed = 1;
    // The one idea these levels teach; when set they carry the tutorial flag.
    std::string tutorial;
    // The wanted grade (GradeBoard), both ends included (0: no bound), and the most guesses a
    // board may need. A range's levels are put in order of grade, the easiest first.
    int minGrade = 0;
    int maxGrade = 0;
    int guesses = 0;
    // When set, this range starts a chapter with this title.
    std::string chapter;

    template <class V> void Fields(V& v) {
        v("levels", levels), v("width", width), v("height", height), v("mix", mix), v("junctions", junctions);
        v("obstacles", obstacles), v("fixed", fixed), v("fill", fill), v("shapes", shapes), v("seed", seed),
            v("tutorial", tutorial);
        v("minGrade", minGrade), v("maxGrade", maxGrade), v("guesses", guesses), v("chapter", chapter);
    }
};

struct Curve {
    std::vector<CurveRange> ranges;
    template <class V> void Fields(V& v) { v("ranges", ranges); }
};

// The most levels a curve may hold, in all: the catalogue of that many stays far under the size
// the game reads, and the level select lists them at once.
inline constexpr int kMaxPackLevels = 10000;

// The largest side a curve's board may have: the Classic pack stops at 8 x 8.
inline constexpr int kPackMaxSide = 8;

// A curve document, refused (naming the range and key) when a value is outside what the pack's
// generator takes: sides of 2 to 8, at most kMaxPackLevels levels, obstacles and fixed tiles that
// leave a cell to turn, no negative count or grade.
engine::Result<Curve> ParseCurve(const std::string& text);
std::optional<std::string> CurveProblem(const Curve& curve);

// The generator's options for level `index` (from 0) of a range; an error for a bad mix name.
engine::Result<GenerateOptions> LevelOptions(const CurveRange& range, int index, int levelNumber);

inline constexpr int kDuplicateRetries = 100;
inline constexpr std::uint32_t kDuplicateSeedStep = 10000;

// The same for two layouts that are one another turned or moved on the grid: the pack holds
// none twice.
std::string LayoutKey(const BData& board);

struct PackLevel {
    LData entry;
    BData board;
    int grade = 0;
};

// One chapter of the curve: its title, its first level (from 1) and how many levels it holds.
struct Chapter {
    std::string title;
    int first = 1;
    int levels = 0;
};
// The chapters in order; levels before the first titled range make an untitled chapter.
std::vector<Chapter> Chapters(const Curve& curve);

// Every level in play order, numbered from 1 (`l`, the board's page, and `p` the number as text),
// each with its chapter `c`: the titled chapters counted from 1, 0 before the first.
// `progress` hears (levels made, levels in all).
engine::Result<std::vector<PackLevel>> BuildPack(const Curve& curve,
                                                 const std::function<void(int, int)>& progress = {});

// Writes classicinfo.json and Classic/<p>.json under `folder`, after removing the board documents
// an earlier pack left in Classic/.
engine::Result<bool> WritePack(const std::filesystem::path& folder, const std::vector<PackLevel>& levels);

} // namespace Brisvan::Tools
