/*
 * Picks an endless board's size, mix and seed from the run's seed and the clear count alone, with
 * nothing stored.
 */
#include "game/modes/EndlessRun.h"

#include <algorithm>

#include "game/modes/SeedMix.h"

namespace Brisvan {

const EndlessStep& EndlessStepAt(int count) {
    const int step = std::max(count, 0) / kClearsPerStep;
    // 7 clears give step 2, a side of 5; from 33 on, the last step holds.
    return kEndlessSteps[static_cast<std::size_t>(
        std::min(step, static_cast<int>(kEndlessSteps.size()) - 1))];
}

std::uint32_t EndlessBoardSeed(std::uint32_t runSeed, int count) {
    return MixSeed(runSeed, static_cast<std::uint32_t>(std::max(count, 0)));
}

GenerateOptions EndlessOptions(std::uint32_t runSeed, int count) {
    return ModeBoardOptions(EndlessStepAt(count), EndlessBoardSeed(runSeed, count));
}

} // namespace Brisvan
