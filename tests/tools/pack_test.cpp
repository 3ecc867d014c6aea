// The committed Classic pack: it passes the checker (every board uniquely solvable, centred, no
// repeat), each level is what its range of the curve asks for and graded inside its window, and
// its tutorial levels are the ones LevelData/README.md lists; and the curve rules it keeps, on a
// small pack that breaks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Json.h"
#include "game/board/Direction.h"
#include "game/puzzles/Grader.h"
#include "tests/support/TempFolder.h"
#include "tools/lib/Checker.h"
#include "tools/lib/Documents.h"
#include "tools/lib/PackCurve.h"
#include "tools/lib/PackRules.h"

namespace {

using namespace Brisvan;
using namespace Brisvan::Tools;

TEST(ClassicPack, PassesTheCheck) {
    const PackCheck check = CheckPack(SourcePackFolder());
    EXPECT_GE(check.boards, kPackMinLevels);
    for (const Fault& fault : check.faults)
        ADD_FAILURE() << fault.Line();
}

// Where a level of the pack is not what its range of the curve asks for: its place in the
// catalogue, its size, mix, junctions, obstacles, fixed tiles, shape count, tutorial flag, grade
// window and guesses, and a range's grades rising. Uniqueness and centring are the checker's.
std::vector<std::string> CurveMismatches(const Curve& curve, const std::vector<PackLevel>& levels) {
    std::vector<std::string> found;
    std::size_t at = 0;
    int chapter = 0;
    for (const CurveRange& range : curve.ranges) {
        if (!range.chapter.empty()) ++chapter;
        int lastGrade = 0;
        for (int i = 0; i < range.levels; ++i, ++at) {
            const std::string where = "level " + std::to_string(at + 1) + ": ";
            if (at >= levels.size()) {
                found.push_back(where + "missing");
                continue;
            }
            const PackLevel& level = levels[at];
            const BData& board = level.board;
            const int number = static_cast<int>(at) + 1;
            if (level.entry.l != number || level.entry.p != std::to_string(number) ||
                level.entry.c != chapter)
                found.push_back(where + "catalogue entry out of place");
            if (board.h != range.width || board.v != range.height) found.push_back(where + "size");
            if (board.t != !range.tutorial.empty()) found.push_back(where + "tutorial flag");
            if (range.shapes > 0 && board.s != range.shapes) found.push_back(where + "shape count");
            int obstacles = 0, fixed = 0, widest = 0;
            bool sides = false, corners = false;
            for (const SData& slot : board.sl) {
                // An obstacle's stubs count toward the mix and its junctions too: it may be the one
                // junction a range asks for.
                const bool obstacle = slot.t == static_cast<int>(SlotType::Obstacle);
                obstacles += obstacle;
                fixed += slot.s && !obstacle;
                const int side = slot.cu + slot.cd + slot.cl + slot.cr;
                const int corner = slot.cul + slot.cur + slot.cdl + slot.cdr;
                sides = sides || side > 0;
                corners = corners || corner > 0;
                widest = std::max(widest, side + corner);
            }
            if (obstacles != range.obstacles) found.push_back(where + "obstacles");
            if (fixed != range.fixed) found.push_back(where + "fixed tiles");
            if ((range.mix == "straight" && corners) || (range.mix == "diagonal" && sides))
                found.push_back(where + "stubs outside the mix");
            if (range.junctions != (widest >= 3)) found.push_back(where + "junctions");
            const auto grade = GradeBoard(StateOf(board));
            if (!grade.ok()) {
                found.push_back(where + grade.error());
                continue;
            }
            const int g = grade.value().grade;
            if (g != level.grade) found.push_back(where + "grade differs from the pack's");
            if (g < range.minGrade || (range.maxGrade > 0 && g > range.maxGrade))
                found.push_back(where + "grade " + std::to_string(g) + " outside the range");
            if (grade.value().guesses > range.guesses) found.push_back(where + "needs a guess");
            if (g < lastGrade) found.push_back(where + "grade falls inside its range");
            lastGrade = g;
        }
    }
    if (levels.size() > at) found.push_back("the pack holds more levels than the curve");
    return found;
}

TEST(ClassicPack, IsGradedAsItsCurveSays) {
    auto curve = ParseCurve(ReadTextFile(SourcePackFolder() / "curve.json").value());
    ASSERT_TRUE(curve.ok()) << curve.error();
    auto levels = ReadGradedPack(SourcePackFolder());
    ASSERT_TRUE(levels.ok()) << levels.error();
    for (const std::string& mismatch : CurveMismatches(curve.value(), levels.value()))
        ADD_FAILURE() << mismatch;
    std::set<int> tutorials;
    for (const PackLevel& level : levels.value())
        if (level.board.t) tutorials.insert(level.entry.l);
    EXPECT_EQ(tutorials, (std::set{1, 2, 13, 26, 51, 76, 101}));

    // The comparison sees a board out of its range: two levels of different ranges swapped, a
    // tutorial flag lost, and a level dropped.
    ASSERT_GE(levels.value().size(), 300u);
    std::vector<PackLevel> swapped = levels.value();
    std::swap(swapped[0].board, swapped[299].board);
    std::swap(swapped[0].grade, swapped[299].grade);
    const auto mismatches = CurveMismatches(curve.value(), swapped);
    EXPECT_NE(std::find(mismatches.begin(), mismatches.end(), "level 1: size"), mismatches.end());
    EXPECT_NE(std::find(mismatches.begin(), mismatches.end(), "level 300: tutorial flag"), mismatches.end());
    std::vector<PackLevel> short_ = levels.value();
    short_.pop_back();
    EXPECT_EQ(CurveMismatches(curve.value(), short_), (std::vector<std::string>{"level 300: missing"}));
}

// `pack` makes levels with the game's generator that keep to the same curve the shipped ones do.
TEST(ClassicPack, TheGeneratorMakesWhatTheCurveAsks) {
    auto curve = ParseCurve(ReadTextFile(SourcePackFolder() / "curve.json").value());
    ASSERT_TRUE(curve.ok()) << curve.error();
    auto levels = BuildPack(curve.value());
    ASSERT_TRUE(levels.ok()) << levels.error();
    for (const std::string& mismatch : CurveMismatches(curve.value(), levels.value()))
        ADD_FAILURE() << mismatch;
}

} // namespace

namespace {

// A curve that names chapters is held to the pack's curve rules; one that names none is not.
TEST(ClassicPack, ACurveWithChaptersIsHeldToTheRules) {
    auto curve = ParseCurve(R"({"ranges":[
        {"levels":1,"width":5,"height":5,"mix":"mixed","fill":0.65,"minGrade":30,"seed":3,"chapter":"Hard first"},
        {"levels":1,"width":3,"height":3,"mix":"straight","fill":0.9,"seed":7},
        {"levels":1,"width":3,"height":4,"mix":"straight","fill":0.8,"seed":9,"chapter":"Easy last"}]})");
    ASSERT_TRUE(curve.ok()) << curve.error();
    auto levels = BuildPack(curve.value());
    ASSERT_TRUE(levels.ok()) << levels.error();
    testing_support::TempFolder folder;
    ASSERT_TRUE(WritePack(folder.Path(), levels.value()).ok());
    folder.Write("curve.json", R"({"ranges":[
        {"levels":1,"width":5,"height":5,"mix":"mixed","fill":0.65,"minGrade":30,"seed":3,"chapter":"Hard first"},
        {"levels":1,"width":3,"height":3,"mix":"straight","fill":0.9,"seed":7},
        {"levels":1,"width":3,"height":4,"mix":"straight","fill":0.8,"seed":9,"chapter":"Easy last"}]})");

    auto kinds = [&] {
        std::set<FaultKind> found;
        for (const Fault& fault : CheckCurve(folder.Path()))
            found.insert(fault.kind);
        return found;
    };
    // Three levels in chapters of two and one; no diagonal, junction or static tile; the 3 x 3
    // after the 5 x 5 falls by more than a third; the last chapter is the easier; no table yet.
    EXPECT_EQ(kinds(), (std::set{FaultKind::FewLevels, FaultKind::ChapterSize, FaultKind::LateIdea,
                                 FaultKind::GradeDrop, FaultKind::FlatCurve, FaultKind::StaleTable}));

    const auto graded = ReadGradedPack(folder.Path());
    ASSERT_TRUE(graded.ok()) << graded.error();
    const std::string table = CurveTable(curve.value(), graded.value());
    EXPECT_NE(table.find("| 1. Hard first | 1–2 | 5 × 5, 3 × 3 |"), std::string::npos) << table;
    folder.Write("README.md", WithTable("# A pack\n", table));
    EXPECT_FALSE(kinds().contains(FaultKind::StaleTable));
    // Written again over an older table, the rest of the file stays.
    const std::string again = WithTable(folder.Read("README.md") + "after\n", table);
    EXPECT_EQ(again, folder.Read("README.md") + "after\n");

    folder.Write("curve.json", R"({"ranges":[{"levels":3,"width":3,"height":3,"seed":1}]})");
    EXPECT_TRUE(CheckCurve(folder.Path()).empty());
}

// A curve is refused, naming its range and key, before a level is made from a value that would
// overflow or that the generator cannot take; a curve made in code is held to the same.
TEST(ClassicPack, ACurveOutsideWhatThePackTakesIsRefusedBeforeALevelIsMade) {
    const std::string first = R"({"levels":5,"width":3,"height":3,"seed":1},)";
    const std::pair<std::string, std::string> curves[] = {
        {R"({"levels":2147483647,"width":3,"height":3})", "ranges[1].levels: 2147483647 is outside"},
        {R"({"levels":-1,"width":3,"height":3})", "ranges[1].levels: -1 is outside"},
        {R"({"levels":6000,"width":3,"height":3},{"levels":6000})", "more than 10000 levels"},
        {R"({"levels":1,"width":3,"height":3,"obstacles":2147483647,"fixed":1})", "ranges[1].obstacles"},
        {R"({"levels":1,"width":3,"height":3,"obstacles":1,"fixed":2147483647})", "ranges[1].fixed"},
        {R"({"levels":1,"width":3,"height":3,"obstacles":5,"fixed":4})",
         "ranges[1].fixed: 4 is outside 0 to 3"},
        {R"({"levels":1,"width":2147483647,"height":3})", "ranges[1].width"},
        {R"({"levels":1,"width":3,"height":-2147483648})", "ranges[1].height"},
        {R"({"levels":1,"width":3,"height":3,"minGrade":-1})", "ranges[1].minGrade"},
    };
    for (const auto& [range, reason] : curves) {
        const std::string text = R"({"ranges":[)" + first + range + "]}";
        const auto parsed = ParseCurve(text);
        EXPECT_NE(parsed.ok() ? std::string::npos : parsed.error().find(reason), std::string::npos)
            << range << ": " << (parsed.ok() ? "read" : parsed.error());

        auto curve = engine::ReadRecord<Curve>(text);
        ASSERT_TRUE(curve.ok()) << curve.error();
        struct Started {};
        int made = 0;
        try {
            const auto built = BuildPack(curve.value(), [&](int, int) {
                ++made;
                throw Started{};
            });
            EXPECT_NE(built.ok() ? std::string::npos : built.error().find(reason), std::string::npos)
                << range << ": " << (built.ok() ? "built" : built.error());
        } catch (const Started&) {
        }
        EXPECT_EQ(made, 0) << range << ": a level was made";
    }
}

} // namespace
