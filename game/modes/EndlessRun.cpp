/*
 * Works out the generator's options for the board after a number of clears: the step table gives
 * size and mix, and the run's seed mixed with the count gives the board's seed.
 */
#include "game/modes/EndlessRun.h"

#include <algorithm>

#include "game/modes/SeedMix.h"

namespace Brisvan {

const EndlessStep& EndlessStepAt(int count) {
    const int step = std::max(count, 0) / kClearsPerStep;
    // Counts 0 to 2 use step 0 and 3 to 5 step 1; from 27 on, min holds the index at 9.
    return kEndlessSteps[static_cast<std::size_t>(
        std::min(step, static_cast<int>(kEndlessSteps.size()) - 1))];
}

std::uint32_t EndlessBoardSeed(std::uint32_t runSeed, int count) {
    return MixSeed(runSeed, static_cast<std::uint32_t>(std::max(count, 0)));
}

GenerateOptions EndlessOptions(std::uint32_t runSeed, int count) {
    const EndlessStep& step = EndlessStepAt(count);
    GenerateOptions options;
    options.width = options.height = step.Side;
    options.seed = EndlessBoardSeed(runSeed, count);
    options.mix = step.Mix;
    options.junctions = step.Junctions;
    options.fixed = step.Fixed;
    options.centred =
        step.Side >= 4; // a 3 × 3 board with a tile in every outer row and column is rarely unique
    return options;
}

} // namespace Brisvan
