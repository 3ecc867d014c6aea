// Makes one board document: a random layout of closed shapes (each stub met by exactly one
// partner), with obstacles and fixed tiles if asked, repaired until the solver finds exactly one
// solved layout. Written solved (the game shuffles on load), with `s` its number of shapes. The
// same options always give the same document. With a grade range, the first seed whose board falls
// in it wins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"

namespace Brisvan {

// Which stubs the shapes carry.
enum class StubMix {
    Straight, // toward the sides only: lines and corners (junctions and crosses when allowed)
    Diagonal, // toward the corners only
    Mixed,    // both, and the shapes that join one straight with one diagonal stub
};

struct StubMixName {
    StubMix value;
    std::string_view name;
};
inline constexpr std::array<StubMixName, 3> kStubMixNames{{
    {StubMix::Straight, "straight"},
    {StubMix::Diagonal, "diagonal"},
    {StubMix::Mixed, "mixed"},
}};
std::string_view ToName(StubMix mix);
std::optional<StubMix> StubMixFromName(std::string_view name);

inline constexpr int kMinGeneratedSide = 2;
inline constexpr int kMaxGeneratedSide = 8; // the camera fits no larger board

struct GenerateOptions {
    int width = 4;
    int height = 4;
    std::uint32_t seed = 1;
    StubMix mix = StubMix::Straight;
    bool junctions = false; // three-way junctions and crosses, and at least one of them
    int obstacles = 0;      // tiles a tap never picks (stored static, so the shuffle leaves them too)
    int fixed = 0;          // static tiles
    double fill =
        0.7;        // the share of cells that hold a tile, give or take a tenth of the cells (one at least)
    int shapes = 0; // exactly this many closed shapes; 0 for any number
    bool centred = false; // a tile in every outer row and column, so the board shows centred
    // Wanted grade (GradeBoard), both ends included; 0 for no bound. Seed, seed + kGradeSeedStep
    // and so on are tried until a board falls in the range.
    int minGrade = 0;
    int maxGrade = 0;
    // At most this many guesses (GradeBoard) with a grade range; -1 for any.
    int maxGuesses = -1;
    // Copied into the document as they are.
    bool tutorial = false;
    int page = 0;
};

inline constexpr int kGradeTries = 400;
inline constexpr std::uint32_t kGradeSeedStep = 100003;

engine::Result<BData> Generate(const GenerateOptions& options);

} // namespace Brisvan
