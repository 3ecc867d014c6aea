#include "game/modes/ModeBoard.h"

namespace Brisvan {

GenerateOptions ModeBoardOptions(const ModeBoard& board, std::uint32_t seed) {
    GenerateOptions options;
    options.width = options.height = board.Side;
    options.seed = seed;
    options.mix = board.Mix;
    options.junctions = board.Junctions;
    options.fixed = board.Fixed;
    // A 3 × 3 board with a tile in every outer row and column is rarely unique.
    options.centred = board.Side >= 4;
    return options;
}

} // namespace Brisvan
