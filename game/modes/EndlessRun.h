// The endless run as plain values: which board comes after `count` cleared ones. The boards grow
// one side every kClearsPerStep clears from 3 × 3 to the largest, and then get busier (junctions,
// diagonals, fixed tiles). Each board's seed is the run's seed mixed with its place in the run,
// so a run kept as its seed and count goes on with the same next board.
#pragma once

#include <array>
#include <cstdint>

#include "game/modes/ModeBoard.h"
#include "game/puzzles/Generator.h"

namespace Brisvan {

inline constexpr int kClearsPerStep = 3;

using EndlessStep = ModeBoard;
// One step every kClearsPerStep clears; the last holds for good.
inline constexpr std::array<EndlessStep, 12> kEndlessSteps{{
    {3, StubMix::Straight, false, 0},
    {4, StubMix::Straight, false, 0},
    {5, StubMix::Straight, false, 0},
    {6, StubMix::Straight, false, 0},
    {7, StubMix::Straight, false, 0},
    {8, StubMix::Straight, false, 0},
    {9, StubMix::Straight, false, 0},
    {10, StubMix::Straight, false, 0},
    {10, StubMix::Straight, true, 0},
    {10, StubMix::Mixed, false, 0},
    {10, StubMix::Mixed, true, 0},
    {10, StubMix::Mixed, true, 2},
}};
static_assert(
    [] {
        for (const EndlessStep& step : kEndlessSteps)
            if (step.Side < kMinGeneratedSide || step.Side > kMaxGeneratedSide) return false;
        return true;
    }(),
    "every step's board must be one the generator makes");

// The step of the board after `count` clears (a count below 0 reads as 0).
const EndlessStep& EndlessStepAt(int count);
// The seed of the board after `count` clears of the run `runSeed`.
std::uint32_t EndlessBoardSeed(std::uint32_t runSeed, int count);
// The generator's options for that board.
GenerateOptions EndlessOptions(std::uint32_t runSeed, int count);

} // namespace Brisvan
