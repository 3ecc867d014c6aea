// Small helpers the widget templates share: placing an element in its parent, the scale the
// drawn pictures need, the theme's colours at build time, and the localised labels.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Object;
class RectTransform;
class Runtime;
class Text;
} // namespace engine

namespace Brisvan::Ui {

inline constexpr engine::Vec2 kReference{1080, 1920}; // the portrait layout every screen is drawn for
// A screen wider than tall gets the sideways layout, drawn for the reference turned a quarter
// (1920 × 1080): the same reference pixels a dp, the bars beside the board instead of above it.
inline constexpr engine::Vec2 kSidewaysReference{kReference.y, kReference.x};
constexpr bool IsSideways(engine::Vec2 screen) {
    return screen.x > screen.y;
}
constexpr engine::Vec2 ReferenceFor(engine::Vec2 screen) {
    return IsSideways(screen) ? kSidewaysReference : kReference;
}

// Reference pixels per density-independent pixel: the reference width as a 360 dp phone (the
// narrowest common one; a wider phone has fewer, so a length set in dp here is at least that).
inline constexpr float kDp = kReference.x / 360;
// The least air between two touch targets, so a finger meant for one never lands on the other.
inline constexpr float kTouchGap = 48 * kDp;
// The least size of a touch target each way: a button drawn smaller catches presses over this.
inline constexpr float kTouchTarget = 48 * kDp;
constexpr engine::Vec2 TouchTarget(engine::Vec2 drawn) {
    return {drawn.x > kTouchTarget ? drawn.x : kTouchTarget, drawn.y > kTouchTarget ? drawn.y : kTouchTarget};
}

// The bottom bar of the play screen (options, share, more): round buttons whose centres sit this
// far above the screen's bottom edge. The share notice and the cleared level's next button are
// stacked above it (ToastTemplate.h, GameScenes.cpp).
namespace BottomBar {
inline constexpr float kCentreY = 170;
inline constexpr float kButton = 136;                                           // diameter
inline constexpr float kTop = kCentreY + TouchTarget({kButton, kButton}).y / 2; // of the touch targets
} // namespace BottomBar

// The sideways layout (1920 × 1080 and wider): a column each side of the board, `kColumn` wide,
// its elements centred `kColumnX` in from the screen's edge. The left one holds what the upright
// top bar does, the right one the bottom bar, in rows of three from the bottom, with the next
// button and the share notice above it.
namespace SideLayout {
inline constexpr float kColumn = 560;
inline constexpr float kColumnX = 300;
inline constexpr float kBarPitch = 180, kBarRowPitch = 200;
inline constexpr int kBarRowLength = 3;
constexpr int BarRows(int buttons) {
    return (buttons + kBarRowLength - 1) / kBarRowLength;
}
// The top of the bar's upper row, from the bottom edge, for a bar of `buttons`.
constexpr float BarTop(int buttons) {
    return BottomBar::kTop + kBarRowPitch * static_cast<float>(BarRows(buttons) - 1);
}
} // namespace SideLayout

// A rectangle anchored at one point of its parent.
engine::RectTransform* Place(engine::Object* o, engine::Vec2 anchor, engine::Vec2 pivot,
                             engine::Vec2 position, engine::Vec2 size);
// A rectangle filling its parent, grown by `grow` reference pixels on each side.
engine::RectTransform* Stretch(engine::Object* o, float grow = 0);

// Screen pixels per reference pixel where `parent` sits: its canvas's scale, or the screen's
// against the reference layout when it is under no canvas yet.
float ScaleFor(const engine::Runtime& runtime, const engine::Object* parent);

// The colours of the theme as it stands: this theme's background, the other theme's (lines,
// button bodies) and this theme's clear colour. Scene colours start at these, so the themed
// elements' first update has nothing to ease.
struct ThemeColours {
    engine::Color paper, ink, accent, alert;
};
ThemeColours CurrentColours();

// The text for `key` in the device language, then English, else the key itself.
std::string Localized(const engine::Runtime& runtime, std::string_view key);

// A label of the game's font; bold for buttons and titles.
engine::Text* AddLabel(engine::Object* o, std::string text, float size, bool bold, engine::Color color);

} // namespace Brisvan::Ui
