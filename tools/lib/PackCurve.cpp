/*
 * Turns a curve, an ordered list of level ranges, into a pack of graded boards and writes that
 * pack to disk. ParseCurve reads and checks a curve; BuildPack checks it again, as a curve need
 * not come from text, then takes each level through LevelOptions, the generator, LayoutKey and the
 * grader. The layouts seen so far are shared by all ranges, so the order of ranges and seeds
 * decides which boards are kept. WritePack stores the result, while Chapters works out the chapter
 * spans from the curve alone.
 */
#include "tools/lib/PackCurve.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

#include "engine/services/Json.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Grader.h"
#include "tools/lib/Documents.h"

namespace Brisvan::Tools {

namespace {

// Gives the first problem found, or nothing when the range is sound. The order of the checks
// matters: the sides are bounded before they are multiplied, and the obstacles before they are
// subtracted in the limit for fixed tiles. With 25 cells and 4 obstacles, at most 20 tiles may be
// fixed, so one cell is always left that is neither.
std::optional<std::string> RangeProblem(const CurveRange& range) {
    const auto outside = [](const char* key, int value, int least, int most) -> std::optional<std::string> {
        if (value >= least && value <= most) return std::nullopt;
        return std::string(key) + ": " + std::to_string(value) + " is outside " + std::to_string(least) +
               " to " + std::to_string(most);
    };
    const auto atLeastZero = [&](const char* key, int value) {
        return outside(key, value, 0, std::numeric_limits<int>::max());
    };
    if (auto why = outside("levels", range.levels, 0, kMaxPackLevels)) return why;
    if (auto why = outside("width", range.width, kMinGeneratedSide, kPackMaxSide)) return why;
    if (auto why = outside("height", range.height, kMinGeneratedSide, kPackMaxSide)) return why;
    const int cells = range.width * range.height; // both at most kPackMaxSide now
    if (auto why = outside("obstacles", range.obstacles, 0, cells - 1)) return why;
    if (auto why = outside("fixed", range.fixed, 0, cells - 1 - range.obstacles)) return why;
    if (auto why = outside("shapes", range.shapes, 0, cells)) return why;
    if (auto why = atLeastZero("minGrade", range.minGrade)) return why;
    if (auto why = atLeastZero("maxGrade", range.maxGrade)) return why;
    if (auto why = atLeastZero("guesses", range.guesses)) return why;
    return std::nullopt;
}

} // namespace

std::optional<std::string> CurveProblem(const Curve& curve) {
    int total = 0; // each range at most kMaxPackLevels, so the sum is checked before it can overflow
    for (std::size_t r = 0; r < curve.ranges.size(); ++r) {
        const CurveRange& range = curve.ranges[r];
        // Leads the message to the faulty entry, counted from 0: 25 obstacles on 25 cells in the
        // third range reads "ranges[2].obstacles: 25 is outside 0 to 24".
        const std::string where = "ranges[" + std::to_string(r) + "].";
        if (auto why = RangeProblem(range)) return where + *why;
        total += range.levels;
        if (total > kMaxPackLevels)
            return where + "levels: the curve would hold more than " + std::to_string(kMaxPackLevels) +
                   " levels";
    }
    return std::nullopt;
}

// A text that does not read as a curve and a curve that breaks a limit both fail here. The name of
// the mix is not among CurveProblem's checks; LevelOptions refuses an unknown one when the pack is
// built.
engine::Result<Curve> ParseCurve(const std::string& text) {
    auto curve = engine::ReadRecord<Curve>(text);
    if (!curve.ok()) return curve;
    if (auto why = CurveProblem(curve.value())) return engine::Result<Curve>::Fail(std::move(*why));
    return curve;
}

// The index is the level's place within its range and only moves the seed; the level number counts
// through the whole pack and only sets the page.
engine::Result<GenerateOptions> LevelOptions(const CurveRange& range, int index, int levelNumber) {
    const auto mix = StubMixFromName(range.mix);
    if (!mix) return engine::Result<GenerateOptions>::Fail("unknown mix \"" + range.mix + "\"");
    GenerateOptions options;
    options.width = range.width;
    options.height = range.height;
    // Added as unsigned, so a sum past the top wraps round instead of overflowing. A range with
    // seed 100 starts its levels from 100, 101, 102 and so on.
    options.seed = static_cast<std::uint32_t>(range.seed) + static_cast<std::uint32_t>(index);
    options.mix = *mix;
    options.junctions = range.junctions;
    options.obstacles = range.obstacles;
    options.fixed = range.fixed;
    options.fill = range.fill;
    options.shapes = range.shapes;
    options.tutorial = !range.tutorial.empty();
    options.page = levelNumber;
    options.centred = true; // the pack's boards all show centred
    options.minGrade = range.minGrade;
    options.maxGrade = range.maxGrade;
    options.maxGuesses = range.guesses;
    return options;
}

// Gives boards that differ only by a quarter turn, a shift or the order of their slots the same
// key: each of the four turns is moved to start at 0, sorted and written out, and the smallest
// text wins. Slots at X 3 and 5 become 0 and 2. Mirror images are not tried, and the grid's size
// is not part of the key.
std::string LayoutKey(const BData& board) {
    const std::vector<SlotRecord> slots = SlotsOf(board);
    std::string best;
    for (int turn = 0; turn < 4; ++turn) {
        const TurnedBoard turned = TurnBoard(slots, board.h, board.v, turn);
        int minX = 0, minY = 0;
        // An empty board has no smallest element to read, so it keeps 0 for both and ends with an
        // empty key.
        if (!turned.Slots.empty()) {
            minX = std::min_element(turned.Slots.begin(), turned.Slots.end(), [](auto& a, auto& b) {
                       return a.X < b.X;
                   })->X;
            minY = std::min_element(turned.Slots.begin(), turned.Slots.end(), [](auto& a, auto& b) {
                       return a.Y < b.Y;
                   })->Y;
        }
        // Wide: a document may hold any coordinate, and a slot off the grid is still compared.
        std::vector<std::tuple<std::int64_t, std::int64_t, int, int, bool>> tiles;
        for (const SlotRecord& slot : turned.Slots)
            tiles.emplace_back(std::int64_t{slot.Y} - minY, std::int64_t{slot.X} - minX, slot.Flags.Bits(),
                               static_cast<int>(slot.Type), slot.IsStatic);
        std::sort(tiles.begin(), tiles.end());
        std::string key;
        for (const auto& [y, x, bits, type, fixed] : tiles)
            key += std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(bits) + "/" +
                   std::to_string(type) + (fixed ? "s" : "") + ";";
        // The first turn is taken unconditionally, because no text sorts before the empty one that
        // best starts as.
        if (turn == 0 || key < best) best = key;
    }
    return best;
}

engine::Result<std::vector<PackLevel>> BuildPack(const Curve& curve,
                                                 const std::function<void(int, int)>& progress) {
    using Levels = engine::Result<std::vector<PackLevel>>;
    if (auto why = CurveProblem(curve)) return Levels::Fail(std::move(*why));
    int total = 0;
    for (const CurveRange& range : curve.ranges)
        total += range.levels;
    std::vector<PackLevel> levels;
    // Kept across ranges, so a board is also refused when an earlier range holds it.
    std::set<std::string> seen;
    int chapter = 0; // titled chapters so far: the game groups and names its levels by it
    for (std::size_t r = 0; r < curve.ranges.size(); ++r) {
        const CurveRange& range = curve.ranges[r];
        // A range without a title continues the chapter before it; ranges ahead of the first title
        // get chapter 0.
        if (!range.chapter.empty()) ++chapter;
        const std::size_t first = levels.size();
        for (int i = 0; i < range.levels; ++i) {
            const int number = static_cast<int>(levels.size()) + 1;
            const std::string where =
                "ranges[" + std::to_string(r) + "] level " + std::to_string(number) + ": ";
            // This number is provisional: it serves the options and the error messages until the
            // range is sorted.
            auto options = LevelOptions(range, i, number);
            if (!options.ok()) return Levels::Fail(where + options.error());
            // A board the pack already holds (turned or moved) is passed over for the next seed.
            std::optional<BData> fresh;
            // Each try moves the seed on by kDuplicateSeedStep, starting from the level's own
            // seed. A failure of the generator ends the whole build at once; only a duplicate
            // leads to another try.
            for (int retry = 0; retry < kDuplicateRetries && !fresh; ++retry) {
                auto board = Generate(options.value());
                if (!board.ok()) return Levels::Fail(where + board.error());
                // The insert reports true only for a new key, so the test and the record of the
                // layout are one step.
                if (seen.insert(LayoutKey(board.value())).second) fresh = std::move(board).value();
                options.value().seed += kDuplicateSeedStep;
            }
            if (!fresh) return Levels::Fail(where + "every board these options give is in the pack already");
            auto grade = GradeBoard(StateOf(*fresh));
            if (!grade.ok()) return Levels::Fail(where + grade.error());
            levels.push_back(
                {LData{number, std::to_string(number), chapter}, std::move(*fresh), grade.value().grade});
            if (progress) progress(number, total);
        }
        // The easiest first, then renumbered: a range rises.
        std::stable_sort(levels.begin() + static_cast<std::ptrdiff_t>(first), levels.end(),
                         [](const PackLevel& a, const PackLevel& b) { return a.grade < b.grade; });
        // Entry and board both carry the number, so both are rewritten to match the new place;
        // WritePack names the board files from the entry.
        for (std::size_t k = first; k < levels.size(); ++k) {
            const int number = static_cast<int>(k) + 1;
            levels[k].entry = LData{number, std::to_string(number), chapter};
            levels[k].board.p = number;
        }
    }
    // Ranges of 0 levels pass CurveProblem, so a curve made only of them, or of no ranges, is
    // refused here.
    if (levels.empty()) return Levels::Fail("the curve holds no level");
    return levels;
}

// Follows the same numbering as BuildPack without making any board. Ranges of 3 titled, 2 untitled
// and 4 titled levels give two chapters: one from level 1 with 5 levels, one from level 6 with 4.
std::vector<Chapter> Chapters(const Curve& curve) {
    std::vector<Chapter> chapters;
    int level = 1;
    for (const CurveRange& range : curve.ranges) {
        if (chapters.empty() || !range.chapter.empty()) chapters.push_back({range.chapter, level, 0});
        // The curve is not checked here, so a negative count is taken as 0 and cannot move later
        // chapters back.
        chapters.back().levels += std::max(range.levels, 0);
        level += std::max(range.levels, 0);
    }
    return chapters;
}

// Old boards go first, since a shorter pack would otherwise leave the higher numbers of a longer
// one behind; files other than .json stay. The catalogue is written last, so it is not replaced
// when a board fails to write.
engine::Result<bool> WritePack(const std::filesystem::path& folder, const std::vector<PackLevel>& levels) {
    const std::filesystem::path boards = folder / "Classic";
    std::error_code ec;
    if (std::filesystem::is_directory(boards, ec)) {
        for (const auto& file : std::filesystem::directory_iterator(boards, ec))
            if (file.is_regular_file() && file.path().extension() == ".json")
                std::filesystem::remove(file.path(), ec);
        if (ec)
            return engine::Result<bool>::Fail(boards.string() +
                                              ": cannot clear the old boards: " + ec.message());
    }
    std::vector<LData> entries;
    for (const PackLevel& level : levels) {
        entries.push_back(level.entry);
        const std::filesystem::path file = boards / (level.entry.p + ".json");
        auto written = WriteTextFile(file, FormatBoard(level.board));
        if (!written.ok()) return engine::Result<bool>::Fail(file.string() + ": " + written.error());
    }
    const std::filesystem::path catalogue = folder / "classicinfo.json";
    auto written = WriteTextFile(catalogue, FormatCatalogue(entries));
    if (!written.ok()) return engine::Result<bool>::Fail(catalogue.string() + ": " + written.error());
    return true;
}

} // namespace Brisvan::Tools
