// The search for the quarter turns that clear a board, shared by the solver and the generator's
// check that a layout is the only solved one. Each tile may face each of its distinct ways (only
// its given one when a tap never turns it), and every tile's count, which depends on the tile and
// its eight neighbours alone, must equal what its shape requires. After every choice each count is
// made exactly consistent: a way stays open to a tile only while some choice of its neighbours'
// open ways brings the count to what is required, and a neighbour's way only while it takes part in
// such a choice. So the search rarely guesses. Ways are undone from a trail and every buffer is
// kept between runs: a run allocates nothing once the buffers have grown to the board.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/board/SlotFlags.h"

namespace Brisvan {

struct SearchTile {
    SlotFlags flags;
    bool turns = true; // a tap can turn it
    // The tile the count looks at in each direction, by kStubDirections' order; -1 for none.
    std::array<int, 8> neighbours{-1, -1, -1, -1, -1, -1, -1, -1};
};

class TurnSearch {
public:
    // Takes a board: the tables of what each pair of neighbours adds to a count, for every way the
    // two of them face.
    void Reset(std::span<const SearchTile> tiles);

    struct Options {
        int limit = 2; // stop after this many solved layouts
        // Do not count the layout with every tile as given, which must be solved: look for others,
        // at most one for each group of tiles that share no count with the rest.
        bool skipGiven = false;
        // Give up after this many choices (0: never); the run then says it was cut short.
        std::size_t budget = 0;
    };
    struct Outcome {
        int found = 0;
        bool cutShort = false;
    };
    // Solved layouts, each as the quarter turns per tile (fewest turns), are written to `layouts`
    // when it is given. With `skipGiven` this asks whether the given layout is the only solved
    // one, and where the others differ from it.
    Outcome Run(const Options& options, std::vector<std::vector<int>>* layouts = nullptr);

private:
    using Ways = std::uint8_t; // bit t: the tile may still face t quarter turns from its given way

    bool Revise(int k);
    bool Propagate();
    bool Explore();
    // `revised`: the tile whose count made the change, which need not be read again (-1: none).
    void Narrow(int tile, Ways ways, int revised = -1);
    void Undo(std::size_t mark);
    void Enqueue(int tile);
    bool Record();

    // Per tile.
    std::vector<std::array<std::uint8_t, 4>> turned_; // stub bits, turned 0 to 3 times
    std::vector<Ways> start_;
    std::vector<std::uint8_t> required_;
    std::vector<int> termBegin_; // terms of tile k: [termBegin_[k], termBegin_[k + 1])
    std::vector<int> watchBegin_;
    std::vector<int> failures_; // how often the tile's count could not be met, from 1
    // Per term: the neighbour, and its meetings read two ways, so a count is summed by lookups:
    // `values`[own turn * 16 + the neighbour's open ways]: bit v, some open way adds v;
    // `reach`[own turn * 16 + a set of values]: the neighbour's ways that add one of them.
    struct Term {
        std::array<std::uint8_t, 64> values{};
        std::array<std::uint8_t, 64> reach{};
    };
    std::vector<int> termTile_;
    std::vector<Term> terms_;
    std::vector<int> watchers_; // tile -> the tiles whose counts read it, itself first

    // The run's state.
    Options options_;
    std::vector<Ways> ways_;
    std::vector<std::pair<int, Ways>> trail_;
    std::vector<int> queue_;
    std::vector<std::uint8_t> queued_;
    std::vector<int> part_; // the tiles the search chooses among
    std::vector<std::vector<int>>* layouts_ = nullptr;
    Outcome outcome_;
    std::size_t choices_ = 0;
    bool stop_ = false;
};

} // namespace Brisvan
