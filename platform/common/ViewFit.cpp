/*
 * Fits a centred rectangle of a given aspect into a drawable, and maps window points into that
 * rectangle. WindowToScreen relies on the view being in drawable pixels, as FitPortrait returns
 * it.
 */
#include "platform/common/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

PortraitView FitPortrait(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight) {
    const long w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
    PortraitView view;
    // Cross-multiplied to compare the ratios without dividing. For 1920x1080 at 9:16, 30720 >=
    // 9720, so the height is 1080, the width 607.5 rounds to 608 and x is 656.
    if (w * aspectHeight >= h * aspectWidth) { // wider than the view: bands at the sides
        view.height = static_cast<int>(h);
        view.width = static_cast<int>(std::lround(static_cast<double>(h) * aspectWidth / aspectHeight));
    } else { // narrower: bands above and below
        view.width = static_cast<int>(w);
        view.height = static_cast<int>(std::lround(static_cast<double>(w) * aspectHeight / aspectWidth));
    }
    view.width = std::clamp(view.width, 1, static_cast<int>(w));
    view.height = std::clamp(view.height, 1, static_cast<int>(h));
    view.x = static_cast<int>((w - view.width) / 2);
    view.y = static_cast<int>((h - view.height) / 2);
    return view;
}

engine::Vec2 WindowToScreen(const WindowGeometry& g, engine::Vec2 p) {
    // A window size of zero falls back to a scale of 1 instead of dividing by it.
    const float sx = g.windowSize.x > 0 ? g.drawableSize.x / g.windowSize.x : 1;
    const float sy = g.windowSize.y > 0 ? g.drawableSize.y / g.windowSize.y : 1;
    const float px = p.x * sx - static_cast<float>(g.view.x);
    const float py = p.y * sy - static_cast<float>(g.view.y);
    // Flips y: in a view 1200 high with no band above, a point 300 down at scale 2 is pixel 600
    // from the top, giving 1200 - 600 = 600.
    return {px, static_cast<float>(g.view.height) - py};
}

} // namespace platform
