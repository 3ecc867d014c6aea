// The toast as scene data: a canvas above every other one (the transition cover included, so a
// notice outlives a scene change) holding a rounded pill near the bottom of the portrait view.
// The pill is filled with the other theme's colour and labelled in this theme's, like the buttons.
#pragma once

#include "engine/core/Template.h"

namespace Brisvan {

inline constexpr int kToastSortingOrder = 31000; // above the cover (30000)

namespace ToastLayout {
// Reference pixels. The pill has the height of a pill button and lies over the band of the
// cleared level's next button (which it hides whole for its stay rather than cut it), above the
// bottom bar and the place a banner would take.
inline constexpr float kWidth = 880, kHeight = 150; // the ends are half circles
inline constexpr float kBottom = 265;               // the pill's lower edge above the layout's bottom
inline constexpr float kTextInset = 56;             // each side, inside the round ends
inline constexpr float kTextSize = 38;
inline constexpr float kPanelAlpha = 1; // opaque: nothing under it shows through the text
} // namespace ToastLayout

// The root "Toast" (canvas, Toast) with the child "Panel" (the pill) and under it "Text".
const engine::Template& ToastTemplate();

} // namespace Brisvan
