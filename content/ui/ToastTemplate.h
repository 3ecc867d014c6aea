// The toast as scene data: a canvas above every other one (the transition cover included, so a
// notice outlives a scene change) holding a rounded pill just above the play screen's bottom bar.
// The pill is filled with the other theme's colour and labelled in this theme's, like the buttons.
#pragma once

#include "content/ui/UiBuild.h"
#include "engine/core/Template.h"

namespace Brisvan {

inline constexpr int kToastSortingOrder = 31000; // above the cover (30000)

namespace ToastLayout {
// Reference pixels, from the layout's bottom edge. The pill lies in the band between the play
// screen's bottom bar and the cleared level's next button, which is kept clear on every screen
// (the options dialog's close button sits above it too), so a notice covers no button at any
// height of the screen: everything it could meet is anchored to the bottom with it, or centred.
inline constexpr float kWidth = 880, kHeight = 96; // the ends are half circles
// The band: a touch gap high over the bar, with the pill in its middle.
inline constexpr float kAir = (Ui::kTouchGap - kHeight) / 2;
inline constexpr float kBottom = Ui::BottomBar::kTop + kAir; // the pill's lower edge
inline constexpr float kTop = kBottom + kHeight;
inline constexpr float kBandTop = kTop + kAir; // a button may begin here
inline constexpr float kSidewaysBottom = 16;   // on a screen wider than tall
inline constexpr float kTextInset = 48;        // each side, inside the round ends
inline constexpr float kTextSize = 34;         // two lines fit, for a language whose notice wraps
inline constexpr float kPanelAlpha = 1;        // opaque: nothing under it shows through the text
} // namespace ToastLayout

// The root "Toast" (canvas, Toast) with the child "Panel" (the pill) and under it "Text".
const engine::Template& ToastTemplate();

} // namespace Brisvan
