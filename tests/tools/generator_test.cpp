// The generator and the solver agree with the rules: every generated board passes the pack's
// checker, keeps to its options, and after the game's shuffle the solver finds its one solution,
// which the rules' rotation turns back into the generated layout, cleared by the rules' own check.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Shapes.h"
#include "game/puzzles/Solver.h"
#include "tools/lib/Checker.h"
#include "tools/lib/Documents.h"

namespace {

using namespace Brisvan;
using namespace Brisvan::Tools;

// Builds the settings of one test case; the seed is left for the test loop to set. `fill` is the
// share of the cells that should hold a slot.
GenerateOptions Options(int w, int h, StubMix mix, bool junctions = false, int obstacles = 0, int fixed = 0,
                        double fill = 0.65) {
    GenerateOptions o;
    o.width = w, o.height = h, o.mix = mix, o.junctions = junctions;
    o.obstacles = obstacles, o.fixed = fixed, o.fill = fill;
    return o;
}

// The game's shuffle: each slot in list order, one draw of the host's generator each.
std::vector<SlotRecord> Shuffled(std::vector<SlotRecord> slots, std::uint32_t seed) {
    // One source serves the whole list, so the same seed and slot order give the same start again.
    // `slots` is a copy, which leaves the caller's solved layout intact for the comparison later.
    engine::RandomSource random(seed);
    for (SlotRecord& slot : slots)
        RotateRand(slot, DrawShuffleTurns(random));
    return slots;
}

TEST(Generator, BoardsKeepTheirOptionsAndTheSolverTurnsTheShuffleBack) {
    // Eleven option sets by twelve seeds make 132 boards, each shuffled three times.
    const GenerateOptions cases[] = {
        Options(3, 3, StubMix::Straight, false, 0, 0, 0.7),
        Options(4, 5, StubMix::Straight),
        Options(5, 5, StubMix::Diagonal, false, 0, 0, 0.5),
        Options(6, 5, StubMix::Diagonal, true, 0, 0, 0.5),
        Options(5, 5, StubMix::Mixed),
        Options(6, 6, StubMix::Straight, true, 0, 0, 0.75),
        Options(7, 7, StubMix::Mixed, true, 2, 1),
        Options(8, 8, StubMix::Mixed, true, 2, 2, 0.7),
        Options(9, 9, StubMix::Mixed, true, 2, 1, 0.7),
        Options(10, 10, StubMix::Mixed, true, 2, 2, 0.75),
        Options(10, 7, StubMix::Diagonal, true, 1, 1, 0.55),
    };
    // Taken by value, because the loop below writes each seed into it.
    for (GenerateOptions options : cases) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            options.seed = seed;
            const std::string what = std::string(ToName(options.mix)) + " " + std::to_string(options.width) +
                                     "x" + std::to_string(options.height) + " seed " + std::to_string(seed);
            auto generated = Generate(options);
            // An assert, since the value is read right after and a failed result has none.
            ASSERT_TRUE(generated.ok()) << what << ": " << generated.error();
            const BData& board = generated.value();
            const std::vector<SlotRecord> slots = SlotsOf(board);

            for (const Fault& fault : CheckBoard(board, what))
                ADD_FAILURE() << fault.Line();
            // The board's `h` is its width and `v` its height.
            EXPECT_EQ(board.h, options.width) << what;
            EXPECT_EQ(board.v, options.height) << what;
            const int cells = options.width * options.height;
            // The slack is a tenth of the cells, at least one, plus a half for a target that is
            // not whole. For 10 x 10 at 0.75 that is 75 ± 10.5, so 65 to 85 slots; for 3 x 3 at
            // 0.7 it is 6.3 ± 1.5, so 5 to 7.
            EXPECT_NEAR(static_cast<double>(slots.size()), options.fill * cells,
                        std::max(1, cells / 10) + 0.5)
                << what;
            int obstacles = 0, fixed = 0, junctions = 0;
            for (const SlotRecord& slot : slots) {
                EXPECT_TRUE(HasOwnSprite(slot.Flags)) << what;
                if (options.mix == StubMix::Straight) {
                    EXPECT_EQ(DiagonalPointCount(slot.Flags), 0) << what;
                }
                if (options.mix == StubMix::Diagonal) {
                    EXPECT_EQ(RightPointCount(slot.Flags), 0) << what;
                }
                // Only a static obstacle counts, so one that could turn leaves the total short of
                // the option.
                obstacles += slot.Type == SlotType::Obstacle && slot.IsStatic;
                fixed += slot.Type == SlotType::Default && slot.IsStatic;
                // A junction is a slot with three or more points, straight and diagonal added
                // together; obstacles count too.
                junctions += RightPointCount(slot.Flags) + DiagonalPointCount(slot.Flags) >= 3;
            }
            EXPECT_EQ(obstacles, options.obstacles) << what;
            EXPECT_EQ(fixed, options.fixed) << what;
            // Holds both ways: at least one junction when asked for, none otherwise.
            EXPECT_EQ(junctions > 0, options.junctions) << what;

            for (std::uint32_t shuffle = 1; shuffle <= 3; ++shuffle) {
                // Seeds stay below 977, so no two pairs of shuffle and seed share a value: they
                // run from 978 to 2943.
                const std::vector<SlotRecord> start = Shuffled(slots, shuffle * 977 + seed);
                const SolveResult solved = Solve(start, 2);
                ASSERT_EQ(solved.Solutions, 1) << what;
                BoardState turned = ApplyTurns(start, solved.Turns.front());
                EXPECT_TRUE(ClearVerdict(turned).AllMet()) << what;
                // Compares the flags and not the turns, so a slot that looks the same after
                // several rotations may come back by any of them.
                for (std::size_t i = 0; i < slots.size(); ++i)
                    EXPECT_EQ(turned[i].Flags, slots[i].Flags) << what << ": slot " << i;
            }
            // The expectations above don't stop the test, so it ends at the first failing board
            // instead of repeating the failure for later ones.
            if (HasFailure()) return;
        }
    }
}

} // namespace
