// The committed Classic pack: it passes the checker, it is exactly what its curve gives (so it
// was regenerated after the last change to the tools or the curve), and its tutorial levels are
// the ones LevelData/README.md lists; and the curve rules it keeps, on a small pack that breaks them.
#include <gtest/gtest.h>

#include <set>

#include "engine/services/Json.h"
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

TEST(ClassicPack, IsWhatItsCurveGives) {
    auto curve = ParseCurve(ReadTextFile(SourcePackFolder() / "curve.json").value());
    ASSERT_TRUE(curve.ok()) << curve.error();
    auto levels = BuildPack(curve.value());
    ASSERT_TRUE(levels.ok()) << levels.error();
    std::vector<LData> entries;
    std::set<int> tutorials;
    for (const PackLevel& level : levels.value()) {
        entries.push_back(level.entry);
        const auto file = SourcePackFolder() / "Classic" / (level.entry.p + ".json");
        EXPECT_EQ(ReadTextFile(file).value(), FormatBoard(level.board))
            << file << " differs: run brisvan2-levels pack LevelData";
        if (level.board.t) tutorials.insert(level.entry.l);
    }
    EXPECT_EQ(ReadTextFile(SourcePackFolder() / "classicinfo.json").value(), FormatCatalogue(entries));
    EXPECT_EQ(tutorials, (std::set{1, 2, 13, 26, 51, 76, 101}));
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
