// A generated mode's board as plain values: a square of one side with its mix, junctions and fixed
// tiles. The daily's weekdays and the endless run's steps are tables of these, and each becomes
// the generator's options the same way.
#pragma once

#include <cstdint>

#include "game/puzzles/Generator.h"

namespace Brisvan {

struct ModeBoard {
    int Side;
    StubMix Mix;
    bool Junctions;
    int Fixed;
};

// The generator's options for that board with this seed.
GenerateOptions ModeBoardOptions(const ModeBoard& board, std::uint32_t seed);

} // namespace Brisvan
