// The goal count over the whole Classic pack: every level's solved layout is exactly its `s`
// closed shapes, so the count reaches `s` at the clear; and shuffled as the game shuffles it, no
// level opens with its count at `s`, nor with a shape counted that is not one of the solution's.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "tools/lib/Documents.h"

namespace {

using namespace Brisvan;
using namespace Brisvan::Tools;

int Counted(const std::vector<Shape>& shapes) {
    return static_cast<int>(
        std::count_if(shapes.begin(), shapes.end(), [](const Shape& s) { return s.Closed; }));
}

TEST(GoalCountPack, EveryLevelReachesItsShapesAtTheClearAndNeverOpensThere) {
    int levels = 0;
    for (int level = 1;; ++level) {
        const auto file = SourcePackFolder() / "Classic" / (std::to_string(level) + ".json");
        if (!std::filesystem::exists(file)) break;
        ++levels;
        const auto document = ReadBoardFile(file);
        ASSERT_TRUE(document.ok()) << file;
        const BoardState solved = StateOf(document.value());
        const std::vector<Shape> solvedShapes = Shapes(solved);
        EXPECT_EQ(static_cast<int>(solvedShapes.size()), document.value().s) << "level " << level;
        EXPECT_EQ(Counted(GoalShapes(solved, solvedShapes)), document.value().s) << "level " << level;
        for (const unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 random(seed * 7919u + static_cast<unsigned>(level));
            std::uniform_int_distribution<int> draw(kShuffleMinTurns, kShuffleMaxTurns);
            BoardState shuffled = solved;
            for (std::size_t i = 0; i < shuffled.Size(); ++i)
                RotateRand(shuffled, i, draw(random));
            if (ClearVerdict(shuffled).AllMet()) continue; // a shuffle that lands solved is the clear itself
            const std::vector<Shape> goal = GoalShapes(shuffled, solvedShapes);
            EXPECT_LT(Counted(goal), document.value().s) << "level " << level << " seed " << seed;
            // Whatever counts is closed line by line: no corner of three lines among them.
            for (const Shape& shape : goal) {
                if (!shape.Closed) continue;
                for (std::size_t i : shape.Slots)
                    for (Direction stub : kStubDirections) {
                        if (shuffled[i].Flags.Has(stub)) {
                            EXPECT_EQ(StubPartners(shuffled, i, stub), 1) << level;
                        }
                    }
            }
        }
    }
    EXPECT_GE(levels, 300);
}

} // namespace
