/*
 * Turns a finished daily result into the text the player shares. DailyShareText computes every
 * field's value first, the clock through ClockText and the row of squares through ParMark, which
 * takes its count from ParMarkFilled, then puts the values into the format one field at a time.
 */
#include "game/modes/DailyShare.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Brisvan {
namespace {

// The result card's squares: filled in the clear colour, an orange, and outlined.
constexpr std::string_view kFilled = "\U0001F7E7"; // an orange square
constexpr std::string_view kEmpty = "\u2B1C";      // a white square

// Replaces every occurrence of `field`, which must not be empty. The search resumes after the
// inserted value, so a value holding its own field's name cannot loop forever.
void Fill(std::string& text, std::string_view field, std::string_view value) {
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
}

} // namespace

int ParMarkFilled(int moves, int par) {
    if (par <= 0) return moves <= 0 ? kParMarkSquares : 1;
    // Moves under par count as none over, so beating par still gives the full row.
    const long over = std::max(0L, static_cast<long>(moves) - par);
    // Each fifth of par (rounded up) above it costs a square.
    const long lost = (over * kParMarkSquares + par - 1) / par;
    // With par 10, 11 moves lose (1 * 5 + 9) / 10 = 1 square and leave 4; 13 moves lose 24 / 10 =
    // 2 and leave 3.
    return static_cast<int>(std::clamp(kParMarkSquares - lost, 1L, static_cast<long>(kParMarkSquares)));
}

std::string ParMark(int moves, int par) {
    const int filled = ParMarkFilled(moves, par);
    std::string row;
    for (int i = 0; i < kParMarkSquares; ++i)
        row += i < filled ? kFilled : kEmpty;
    return row;
}

std::string ClockText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    // 3725 seconds give 1, 62 % 60 = 2 and 5, so "1:02:05".
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string DailyShareText(std::string_view format, std::string_view title, const DailyResult& result) {
    std::string text(format);
    const std::pair<std::string_view, std::string> fields[] = {
        {"{title}", std::string(title)},
        {"{date}", FormatDate(result.Day)},
        {"{size}", std::to_string(result.Width) + "\u00D7" + std::to_string(result.Height)},
        {"{moves}", std::to_string(result.Moves)},
        {"{par}", std::to_string(result.Par)},
        {"{time}", ClockText(result.Seconds)},
        {"{hints}", std::to_string(result.Hints)},
        {"{mark}", ParMark(result.Moves, result.Par)},
    };
    for (const auto& [field, value] : fields)
        Fill(text, field, value);
    return text;
}

} // namespace Brisvan
