// Where the game's portrait view sits in a window, and how a window point reaches the engine.
// The runtime is given the largest 9:16 rectangle that fits the window's drawable pixels, centred;
// the camera's background fills the rest. So the world camera and the UI canvas always see a phone's
// proportions: the anchors lay out as on a phone and the board is never cut, at any window size.
#pragma once

#include "engine/core/Math.h"

namespace platform {

struct PortraitView {
    // Drawable pixels from the window's top-left.
    int x = 0, y = 0, width = 1, height = 1;
    engine::Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

// The largest `aspectWidth`:`aspectHeight` rectangle inside a drawable of this size, centred; at
// least one pixel each way.
PortraitView FitPortrait(int drawableWidth, int drawableHeight, int aspectWidth = 9, int aspectHeight = 16);

// The window's geometry as the pointer sees it: SDL reports pointer positions in window points,
// which differ from drawable pixels on a high-density screen.
struct WindowGeometry {
    engine::Vec2 windowSize{1, 1};   // points
    engine::Vec2 drawableSize{1, 1}; // pixels
    PortraitView view;
};

// A window point (points from the top-left, y down) to the engine's screen pixels of the view
// (from its lower-left, y up). Points outside the view land outside 0..size, so a drag that leaves
// the view keeps its path.
engine::Vec2 WindowToScreen(const WindowGeometry& geometry, engine::Vec2 windowPoint);

} // namespace platform
