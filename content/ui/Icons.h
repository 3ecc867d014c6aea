// The game's icons, drawn by code as round-capped strokes and simple shapes in the weight of the
// tile lines, white so an image's colour tints them.
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

namespace Brisvan {

enum class Icon {
    Options = 0,     // a gear
    MoreApps = 1,    // a grid of dots
    Share = 2,       // three linked nodes
    Leaderboard = 3, // three bars
    Feedback = 4,    // an envelope
    Retry = 5,       // a circling arrow
    Home = 6,        // a house: back to the title
    Restore = 7,     // an arrow down into a tray
    Previous = 8,    // a chevron pointing left
    Next = 9,        // a chevron pointing right
    Close = 10,      // a cross
    Play = 11,       // a triangle
    Undo = 12,       // an arrow bending back anticlockwise
    Hint = 13,       // a small bulb
    Levels = 14,     // four rounded squares: the level select's grid
    Record = 15,     // a list of three rows, each with its dot: the player's record
    Calendar = 16,   // a page of days with its two rings
    Check = 17,      // a tick: done
};

inline constexpr int kIconCount = 18;

// "Options" for Icon::Options; "Unknown" outside the set.
std::string_view IconName(Icon icon);

// The icon in a square of `size` reference pixels, drawn for `scale` screen pixels per reference
// pixel. An unknown value draws nothing (a transparent square) with a log line.
engine::SpriteRef MakeIcon(Icon icon, float size, float scale);

} // namespace Brisvan
