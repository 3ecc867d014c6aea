// A mode's board from its options: the generator's board for the seed, or, where that seed has
// no uniquely solvable layout (small boards often have none), the next seed of a fixed sequence
// that has one; cut to the rows and columns that hold a tile, so it shows centred. The same
// options always end on the same board.
#pragma once

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"
#include "game/puzzles/Generator.h"

namespace Brisvan {

inline constexpr int kBoardSeedTries = 32;

engine::Result<BData> GenerateBoard(GenerateOptions options);

// The board without its empty outer rows and columns (a board with no slot stays as it is).
void CropToTiles(BData& board);

} // namespace Brisvan
