// The title logo as a template for the upper third of the title screen (letters, line, mark and
// sparkles, built hidden), and the reference positions of the rest of that screen's layout.
#pragma once

#include "engine/core/Template.h"

namespace Brisvan {

namespace TitleLayout {
// Reference pixels below the top of the 1080 × 1920 layout (centres), and sizes.
inline constexpr float kLogoY = 400;
inline constexpr float kCapHeight = 118; // of the letters
inline constexpr float kMarkSize = 150;
inline constexpr float kTilesY = 760;
inline constexpr float kTileSize = 150;
inline constexpr float kStartY = 1230;
// The daily and the endless run, two smaller pills side by side under Start, as wide together;
// wide enough for the longest of their words ("오늘의 퍼즐") to keep clear of the round ends.
inline constexpr float kModeButtonsY = 1410;
inline constexpr float kModeButtonWidth = 320, kModeButtonHeight = 132, kModeButtonGap = 20;
inline constexpr float kStartWidth = 2 * kModeButtonWidth + kModeButtonGap, kStartHeight = 150;
inline constexpr float kSmallButtonsY = 1600; // options and more apps, side by side
inline constexpr float kSmallButtonGap = 64;
// Sideways (a screen wider than tall): the logo and the tiles in the left half, the buttons in the
// right half; offsets from the middle of the 1920 × 1080 layout, y up.
inline constexpr float kSidewaysArtX = -480, kSidewaysButtonsX = 480;
inline constexpr float kSidewaysLogoY = 110, kSidewaysTilesY = -150;
inline constexpr float kSidewaysStartY = 190, kSidewaysModeButtonsY = 10, kSidewaysSmallButtonsY = -190;
// The title screen is laid out from the middle of the canvas, so a screen taller than 9:16 keeps
// its block centred: the offset above the middle of a spot `y` below the layout's top.
constexpr float FromMiddle(float y) {
    return 960 - y;
}
} // namespace TitleLayout

// The root "Title" (anchored to the middle of its canvas) with the children "Line", "Mark" and
// "Sparkles"; build it under a canvas.
const engine::Template& TitleTemplate();

} // namespace Brisvan
