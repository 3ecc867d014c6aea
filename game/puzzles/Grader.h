// How hard a board is for a person: solved the way a player reads it. In each round the player
// looks at every tile still open and rules out each way that breaks the tile's own count or a
// neighbour's, whatever the tiles around may still do; a tile with one way left is fixed. Each
// round reads the board as the last one left it, so a long chain of consequences takes many
// rounds. When a round rules out nothing the player has to guess; the guess is taken to be right,
// and the tile with the fewest ways left is the one guessed.
#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "game/board/BoardState.h"

namespace Brisvan {

struct Grade {
    int grade = 0;  // scan, plus kGuessCost times the open tiles at each guess
    int rounds = 0; // rounds that ruled a way out
    int guesses = 0;
    int tiles = 0;              // tiles a tap can turn
    int scan = 0;               // open tiles looked at, summed over every round (the stalled ones too)
    std::vector<int> fixed;     // per round: the tiles with one way left after it that had more before
    std::vector<int> guessedAt; // the round after which each guess came
    template <class V> void Fields(V& v) {
        v("grade", grade), v("rounds", rounds), v("guesses", guesses), v("tiles", tiles), v("scan", scan),
            v("fixed", fixed), v("guessedAt", guessedAt);
    }
};

// A guess is dearer than a look: the player tries a way and follows it to see if it holds.
inline constexpr int kGuessCost = 3;

// An error for a board without exactly one solved layout: its difficulty means nothing.
engine::Result<Grade> GradeBoard(const BoardState& board);

} // namespace Brisvan
