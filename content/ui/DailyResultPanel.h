// The card a daily clear shows: the day and size, moves against par with the row of squares,
// the time, the hints and the streak, and the buttons to share the result or close the card.
#pragma once

#include <functional>

#include "game/modes/DailyShare.h"

namespace engine {
class Runtime;
}

namespace Brisvan {

class CardPanel;

// `streak` is the streak after the clear, or below 0 for a past day (which does not count).
CardPanel* OpenDailyResult(engine::Runtime& rt, const DailyResult& result, int streak,
                           std::function<void()> onShare);

} // namespace Brisvan
