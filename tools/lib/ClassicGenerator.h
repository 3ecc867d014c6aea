// The generator the Classic pack was made with, kept exactly as it was: its layouts, its repairs
// and the order its solver's search met other layouts in all shaped the shipped boards, and
// players' progress is stored against those boards. The pack's curve gives the same pack again
// only through these very choices, so nothing here changes; new boards come from Generate.
#pragma once

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"
#include "game/puzzles/Generator.h"

namespace Brisvan::Tools {

inline constexpr int kClassicMaxSide = 8;

// Generate's options, read as the pack's generator read them (sides up to 8).
engine::Result<BData> GenerateClassic(const GenerateOptions& options);

} // namespace Brisvan::Tools
