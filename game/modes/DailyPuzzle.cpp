#include "game/modes/DailyPuzzle.h"

#include "game/modes/SeedMix.h"

namespace Brisvan {
namespace {

constexpr std::uint32_t kDailyTag = 0x44414C59; // "DALY": the daily's seeds are not the run's

} // namespace

std::uint32_t DailySeed(Date date) {
    return MixSeed(kDailyTag, static_cast<std::uint32_t>(DateNumber(date)));
}

GenerateOptions DailyOptions(Date date) {
    const DailyShape& shape = kDailyWeek[static_cast<std::size_t>(IsoWeekday(date) - 1)];
    GenerateOptions options;
    options.width = options.height = shape.Side;
    options.seed = DailySeed(date);
    options.mix = shape.Mix;
    options.junctions = shape.Junctions;
    options.fixed = shape.Fixed;
    options.centred =
        shape.Side >= 4; // a 3 × 3 board with a tile in every outer row and column is rarely unique
    return options;
}

} // namespace Brisvan
