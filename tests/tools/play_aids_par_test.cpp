// Par against the solver: on pack levels shuffled as the game shuffles them, the fewest quarter
// turns the solver finds back to the one solution are the par the play screen shows.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "game/board/PlayAids.h"
#include "game/board/Rotation.h"
#include "tools/lib/Documents.h"
#include "game/puzzles/Solver.h"

namespace {

using namespace Brisvan;
using namespace Brisvan::Tools;

TEST(PlayAidsPar, EqualsTheSolversFewestTurnsOnShuffledPackLevels) {
    for (const int level : {1, 2, 30, 65, 111, 150, 162}) {
        const auto file = SourcePackFolder() / "Classic" / (std::to_string(level) + ".json");
        const auto document = ReadBoardFile(file);
        ASSERT_TRUE(document.ok()) << file;
        const BoardState solved = StateOf(document.value());
        for (const unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 random(seed * 7919u + static_cast<unsigned>(level));
            std::uniform_int_distribution<int> draw(kShuffleMinTurns, kShuffleMaxTurns);
            BoardState shuffled = solved;
            for (std::size_t i = 0; i < shuffled.Size(); ++i)
                RotateRand(shuffled, i, draw(random));
            const SolveResult result = Solve(shuffled, 2);
            ASSERT_EQ(result.Solutions, 1) << "level " << level;
            const int fewest = std::accumulate(result.Turns[0].begin(), result.Turns[0].end(), 0);
            EXPECT_EQ(Par(shuffled, solved), fewest) << "level " << level << " seed " << seed;
        }
    }
}

} // namespace
