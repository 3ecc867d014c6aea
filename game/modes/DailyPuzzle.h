// Which board a calendar day gets: its seed from the date and its size and mix from the weekday,
// small and straight early in the week and growing to the largest and busiest on Sunday.
#pragma once

#include <array>
#include <cstdint>

#include "game/modes/CalendarDate.h"
#include "game/modes/ModeBoard.h"
#include "game/puzzles/Generator.h"

namespace Brisvan {

// The seed of a day: the date's yyyymmdd number, tagged and mixed (MixSeed), so next days'
// seeds are not neighbours.
std::uint32_t DailySeed(Date date);

// One weekday's board.
using DailyShape = ModeBoard;
// Monday first.
inline constexpr std::array<DailyShape, 7> kDailyWeek{{
    {4, StubMix::Straight, false, 0},
    {5, StubMix::Straight, false, 0},
    {5, StubMix::Straight, true, 0},
    {6, StubMix::Straight, true, 1},
    {6, StubMix::Mixed, false, 0},
    {7, StubMix::Mixed, true, 1},
    {8, StubMix::Mixed, true, 0},
}};

// The generator's options for the day's board.
GenerateOptions DailyOptions(Date date);

} // namespace Brisvan
