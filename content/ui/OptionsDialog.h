// The options dialog as the scene holds it: its own canvas over a dimming overlay, a card with the
// four switches, the icon buttons (leaderboard, feedback, share, other apps), the play-only row
// (retry, exit), the title-only row (restore) and a close button.
#pragma once

namespace engine {
class Object;
class Runtime;
}

namespace Brisvan {

class OptionController;

inline constexpr int kOptionsSortingOrder = 90; // under the message boxes, which confirm its actions

OptionController* BuildOptionsDialog(engine::Runtime& runtime, engine::Object* parent);

} // namespace Brisvan
