// A daily clear as the player shares it: the game's name, the date, the size, moves against par,
// the time and the hints, and a row of squares for how close to par it came. Nothing of the
// board's layout, so a share never gives the answer away.
#pragma once

#include <string>
#include <string_view>

#include "game/modes/CalendarDate.h"

namespace Brisvan {

struct DailyResult {
    Date Day;
    int Width = 0;
    int Height = 0;
    int Moves = 0;
    int Par = 0;
    int Seconds = 0;
    int Hints = 0;
};

inline constexpr int kParMarkSquares = 5;

// Filled squares of kParMarkSquares: all of them at par, one less for every fifth of par spent
// above it, and at least one for any clear.
int ParMarkFilled(int moves, int par);
// The row itself: filled squares, then empty ones.
std::string ParMark(int moves, int par);

// "1:05", or "1:02:03" from an hour on.
std::string ClockText(int seconds);

// `format` with its named fields filled: {title}, {date}, {size}, {moves}, {par}, {time},
// {hints}, {mark}. The localised format decides the words and their order.
std::string DailyShareText(std::string_view format, std::string_view title, const DailyResult& result);

} // namespace Brisvan
