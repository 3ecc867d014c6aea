// Makes one board document: a random layout of closed shapes (each stub met by exactly one
// partner), with obstacles and fixed tiles if asked, repaired where the solver's search finds
// another solved layout until it finds none. Written solved (the game shuffles on load), with `s`
// its number of shapes; every tile has a shape of its own sprite, and obstacles are static. With a
// grade range, the first seed whose board falls in it wins.
//
// The same options give the same document on every platform and compiler: the only randomness is
// the engine's RandomSource (a fixed generator with our own mapping to ranges), nothing depends on
// the order of an unordered container or an unstable sort, and the only floating point (the weight
// of an empty cell, scaled by 1.25 as layouts come out) is plain products and quotients, which
// round alike everywhere. A test pins a few
// seeds' documents, native and in the browser.
//
// Fast enough to run while the player waits, with no thread: an 8 x 8 board in a few milliseconds
// (bench/levels_bench.cpp, bench/web.mjs).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"
#include "game/puzzles/Grader.h"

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
inline constexpr int kMaxGeneratedSide = 10; // the play screen fits no larger board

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

// An error says why the options cannot be met (bad options, or no board found).
engine::Result<BData> Generate(const GenerateOptions& options);

// The board and its grade (GradeBoard's, read from the known answer rather than solved again).
struct GeneratedBoard {
    BData board;
    Grade grade;
};
engine::Result<GeneratedBoard> GenerateGraded(const GenerateOptions& options);

} // namespace Brisvan
