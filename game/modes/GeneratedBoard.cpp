#include "game/modes/GeneratedBoard.h"

#include "game/modes/SeedMix.h"

namespace Brisvan {

engine::Result<BData> GenerateBoard(GenerateOptions options) {
    const std::uint32_t first = options.seed;
    engine::Result<BData> board = Generate(options);
    for (int attempt = 1; !board.ok() && attempt < kBoardSeedTries; ++attempt) {
        options.seed = MixSeed(first, static_cast<std::uint32_t>(attempt));
        board = Generate(options);
    }
    return board;
}

} // namespace Brisvan
