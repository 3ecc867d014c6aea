// The layers' arrows, read from every #include of the tree; and the reader itself, over small trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layers/IncludeRules.h"
#include "tests/support/TempFolder.h"

namespace {

// Puts each finding on its own line through Describe, so that a failed expectation prints every
// broken include and not just a count; no findings give an empty string.
std::string Listed(const std::vector<layers::Violation>& found) {
    std::string text;
    for (const auto& v : found)
        text += layers::Describe(v) + "\n";
    return text;
}

// Runs the checker over the real tree, whose root is given by the BRISVAN_SOURCE_DIR macro; a
// failure prints the file and line of each wrong include.
TEST(IncludeRules, EveryIncludeOfTheSourceTreeFollowsTheArrows) {
    const auto found = layers::CheckIncludes(BRISVAN_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << Listed(found);
}

TEST(IncludeRules, AWrongIncludeIsNamedByFileAndLine) {
    testing_support::TempFolder tree;
    tree.Write("engine/core/Object.h", "#pragma once\n");
    tree.Write("game/board/Board.h", "#pragma once\n#include \"engine/core/Object.h\"\n");
    tree.Write("engine/core/Object.cpp", "#include \"engine/core/Object.h\"\n\n#include <vector>\n"
                                         "  #  include \"game/board/Board.h\" // the wrong way\n");
    const auto found = layers::CheckIncludes(tree.Path());
    ASSERT_EQ(found.size(), 1u) << Listed(found);
    EXPECT_EQ(found[0].file, "engine/core/Object.cpp");
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].include, "game/board/Board.h");
    EXPECT_EQ(layers::Describe(found[0]),
              "engine/core/Object.cpp:4: #include game/board/Board.h: engine may not use game");
}

// One include from one file of a small tree, allowed or not.
struct Case {
    const char* from;
    const char* include;
    bool allowed;
    int line = 1; // where the one finding is; 0 for the file itself
};

// Adds nothing of its own; it only ties the Case values to the parameterised test below.
class IncludeRulesCase : public ::testing::TestWithParam<Case> {};

TEST_P(IncludeRulesCase, IsAllowedOnlyAlongTheArrows) {
    const Case& c = GetParam();
    testing_support::TempFolder tree;
    // These headers include nothing themselves, so a finding can only come from the one file
    // written after them.
    for (const char* header : {"engine/E.h", "platform/common/C.h", "platform/headless/H.h", "utility/U.h",
                               "game/G.h", "game/ui/Same.h", "content/C.h", "tools/lib/L.h",
                               "tools/cli/Cli.h", "app/A.h", "tests/support/S.h"})
        tree.Write(header, "#pragma once\n");
    tree.Write(c.from, std::string("#include ") + c.include + "\n");
    const auto found = layers::CheckIncludes(tree.Path());
    if (c.allowed) {
        EXPECT_TRUE(found.empty()) << Listed(found);
    } else {
        // Stops the test here if the list is empty, before found[0] is read.
        ASSERT_EQ(found.size(), 1u) << Listed(found);
        EXPECT_EQ(found[0].file, c.from);
        EXPECT_EQ(found[0].line, c.line);
    }
}

// Each Case gets a fresh tree. Some rows turn on how the include is written: "../../content/C.h"
// from game/ui climbs to content/C.h and is refused like the direct path, and so is content/C.h in
// angle brackets. SDL.h is accepted from app and platform/raster but not from game.
INSTANTIATE_TEST_SUITE_P(
    Arrows, IncludeRulesCase,
    ::testing::Values(
        // Down the arrows, and within a layer.
        Case{"app/main.cpp", "\"content/C.h\"", true}, Case{"app/main.cpp", "\"platform/common/C.h\"", true},
        Case{"app/main.cpp", "\"tools/lib/L.h\"", false}, Case{"content/X.cpp", "\"game/G.h\"", true},
        Case{"content/X.cpp", "\"engine/E.h\"", true}, Case{"game/X.cpp", "\"utility/U.h\"", true},
        Case{"utility/X.cpp", "\"engine/E.h\"", true}, Case{"platform/sdl/X.cpp", "\"engine/E.h\"", true},
        Case{"platform/sdl/X.cpp", "\"platform/common/C.h\"", true}, Case{"tools/lib/X.cpp", "\"game/G.h\"", true},
        Case{"tools/cli/X.cpp", "\"platform/headless/H.h\"", true}, Case{"game/ui/X.cpp", "\"Same.h\"", true},
        Case{"game/ui/X.cpp", "<vector>", true}, Case{"app/X.cpp", "<SDL.h>", true}, Case{"platform/raster/X.cpp", "<SDL.h>", true},
        // Tests, benchmarks and fuzz targets may include anything.
        Case{"tests/game/X.cpp", "\"app/A.h\"", true}, Case{"bench/X.cpp", "\"tools/cli/Cli.h\"", true},
        Case{"fuzz/X.cpp", "\"content/C.h\"", true},
        // Against them.
        Case{"game/X.cpp", "\"content/C.h\"", false}, Case{"engine/X.cpp", "\"utility/U.h\"", false},
        Case{"engine/X.cpp", "\"platform/common/C.h\"", false}, Case{"utility/X.cpp", "\"game/G.h\"", false},
        Case{"utility/X.cpp", "\"platform/common/C.h\"", false}, Case{"platform/common/X.cpp", "\"utility/U.h\"", false},
        Case{"content/X.cpp", "\"app/A.h\"", false}, Case{"content/X.cpp", "\"tools/lib/L.h\"", false},
        Case{"tools/lib/X.cpp", "\"content/C.h\"", false}, Case{"tools/lib/X.cpp", "\"tools/cli/Cli.h\"", false},
        Case{"tools/cli/X.cpp", "\"platform/common/C.h\"", false}, Case{"game/X.cpp", "\"tests/support/S.h\"", false},
        Case{"game/ui/X.cpp", "\"../../content/C.h\"", false}, Case{"game/X.cpp", "<content/C.h>", false},
        Case{"game/X.cpp", "<SDL.h>", false}, Case{"platform/headless/X.cpp", "<emscripten.h>", false},
        // A new top folder is in no layer until the rules name it.
        Case{"extras/X.cpp", "\"engine/E.h\"", false, 0}));

} // namespace
