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
    return ModeBoardOptions(kDailyWeek[static_cast<std::size_t>(IsoWeekday(date) - 1)], DailySeed(date));
}

} // namespace Brisvan
