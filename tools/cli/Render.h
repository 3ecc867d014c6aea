// Draws a board document the way the play screen shows it, through the headless backend's
// renderer, and saves the picture: tiles of one world unit around the origin, the camera fitted
// to the larger side, the board turned by its `r`, each tile's line sprite in the theme's colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"

namespace Brisvan::Tools {

struct RenderOptions {
    std::string png;
    // Shuffled as a new board is: each slot in list order turned by the game's shuffle, with the
    // host's random numbers seeded by this. Empty: drawn as stored.
    std::optional<std::uint32_t> shuffleSeed;
    int width = 540;
    int height = 960;
    bool dark = false;
};

engine::Result<bool> RenderBoard(const BData& board, const RenderOptions& options);

} // namespace Brisvan::Tools
