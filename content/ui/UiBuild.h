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

// Reference pixels per density-independent pixel: the reference width as a 360 dp phone (the
// narrowest common one; a wider phone has fewer, so a length set in dp here is at least that).
inline constexpr float kDp = kReference.x / 360;
// The least air between two touch targets, so a finger meant for one never lands on the other.
inline constexpr float kTouchGap = 48 * kDp;

// The bottom bar of the play screen (options, share, more): round buttons whose centres sit this
// far above the screen's bottom edge. The share notice and the cleared level's next button are
// stacked above it (ToastTemplate.h, GameScenes.cpp).
namespace BottomBar {
inline constexpr float kCentreY = 170;
inline constexpr float kButton = 136; // diameter
inline constexpr float kTop = kCentreY + kButton / 2;
} // namespace BottomBar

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
