// The keys' way into a card over the screen (the daily's result and calendar, the leaderboard):
// Esc (and the phone's back) presses its way out, Enter its main button. The card names both;
// the keyboard finds the topmost card that is not on its way out and presses through the hit
// test, as a finger would.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace engine {
class Runtime;
}

namespace Brisvan {

class CardKeys : public engine::Component {
public:
    engine::Handle<engine::Button> Back; // its close
    engine::Handle<engine::Button> Main; // what Enter presses; its close when it has no other
    int Order = 0;                       // its canvas's sorting order: the higher one is on top
    bool Closing = false;                // set as it starts to go: the keys pass it by

    // The card the keys go to now, or nullptr when none is open.
    static CardKeys* Topmost(engine::Runtime& rt);
};

} // namespace Brisvan
