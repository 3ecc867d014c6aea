// The game's colours (sRGB): a light and a dark theme with strong contrast. The line colour of a
// theme is the background of the other one.
#pragma once

#include "engine/core/Math.h"

namespace Brisvan::Palette {

inline constexpr engine::Color DefaultLight = engine::Color::FromHex(0xF3EFE6);
inline constexpr engine::Color DefaultDark = engine::Color::FromHex(0x1F2127);
inline constexpr engine::Color ClearLight = engine::Color::FromHex(0xA83A12);
inline constexpr engine::Color ClearDark = engine::Color::FromHex(0xFFC47A);
// The alert (over-connected tiles and their warning): blue against the clear colour's orange, so
// the two stay apart for red-green colour-blind players too, and at 4.5:1 or more as text.
inline constexpr engine::Color AlertLight = engine::Color::FromHex(0x3552C8);
inline constexpr engine::Color AlertDark = engine::Color::FromHex(0x7FA6FF);
inline constexpr engine::Color Overlay{0, 0, 0, 1};
inline constexpr float SecondaryTextAlpha = 0.7f;
// A part drawn quieter than full ink yet still meant to be read or seen: a locked level, a button
// that does nothing now, an empty square of the daily mark, a day not yet played. 3:1 or more over
// the paper in both themes, and still far from full ink (14:1), so open and locked stay apart.
inline constexpr float QuietAlpha = 0.55f;

} // namespace Brisvan::Palette
