// The committed Classic pack: it passes the checker, it is exactly what its curve gives (so it
// was regenerated after the last change to the tools or the curve), and its tutorial levels are
// the ones LevelData/README.md lists.
#include <gtest/gtest.h>

#include <set>

#include "tools/lib/Checker.h"
#include "tools/lib/Documents.h"
#include "tools/lib/PackCurve.h"

namespace {

using namespace Brisvan;
using namespace Brisvan::Tools;

TEST(ClassicPack, PassesTheCheck) {
    const PackCheck check = CheckPack(SourcePackFolder());
    EXPECT_GE(check.boards, 150);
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
    EXPECT_EQ(tutorials, (std::set{1, 2, 30, 65, 111}));
}

} // namespace
