/*
 * Tries seeds until the generator succeeds, then trims the board's empty edges.
 */
#include "game/modes/GeneratedBoard.h"

#include <algorithm>
#include <climits>

#include "game/modes/SeedMix.h"

namespace Brisvan {

engine::Result<BData> GenerateBoard(GenerateOptions options) {
    const std::uint32_t first = options.seed;
    engine::Result<BData> board = Generate(options);
    for (int attempt = 1; !board.ok() && attempt < kBoardSeedTries; ++attempt) {
        // Each retry mixes the first seed with the attempt number, so the sequence depends on that
        // seed alone. If all 32 tries fail, the caller gets the last error.
        options.seed = MixSeed(first, static_cast<std::uint32_t>(attempt));
        board = Generate(options);
    }
    // Unique 3 × 3 layouts all leave an outer row or column empty; uncut, the board would sit
    // off the screen's middle.
    if (board.ok()) CropToTiles(board.value());
    return board;
}

void CropToTiles(BData& board) {
    if (board.sl.empty()) return;
    int left = INT_MAX, bottom = INT_MAX, right = INT_MIN, top = INT_MIN;
    for (const SData& slot : board.sl) {
        left = std::min(left, slot.x), right = std::max(right, slot.x);
        bottom = std::min(bottom, slot.y), top = std::max(top, slot.y);
    }
    for (SData& slot : board.sl) {
        slot.x -= left;
        slot.y -= bottom;
    }
    // Both ends count, hence the + 1: columns 1 to 3 have moved to 0 to 2 and give a width of 3.
    board.h = right - left + 1;
    board.v = top - bottom + 1;
}

} // namespace Brisvan
