// The daily's calendar: a card of the last days as small round cells under their weekdays
// (cleared days filled, today ringed in the clear colour), a month's name over the row where it
// begins; a tap on a day plays its board.
#pragma once

#include <functional>
#include <vector>

#include "game/modes/CalendarDate.h"

namespace engine {
class Runtime;
}

namespace Brisvan {

class CardPanel;

struct CalendarCell {
    Date Day;
    bool Cleared = false;
};

// The cells oldest first, the last one today. Each cell is a button named "Day_<yyyymmdd>".
CardPanel* OpenCalendar(engine::Runtime& rt, const std::vector<CalendarCell>& days,
                        std::function<void(Date)> onPick);

} // namespace Brisvan
