/*
 * Each call works from the runtime's screen size at that moment and caches nothing, so a resize or
 * rotation shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

Vec2 Canvas::Reference() const {
    const Vec2 screen = GetRuntime().ScreenSize();
    const bool sideways = turnsSideways && screen.x > screen.y;
    return sideways ? Vec2{referenceResolution.y, referenceResolution.x} : referenceResolution;
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = GetRuntime().ScreenSize();
    const Vec2 reference = Reference();
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // On a 1920 × 1080 screen the default reference gives min(1.78, 0.56) = 0.56, or 1 with
    // turnsSideways.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Rect Canvas::CanvasRect() const {
    const Vec2 screen = GetRuntime().ScreenSize();
    const float s = ScaleFactor();
    // A screen with a zero side scales to 0; the empty rectangle avoids dividing by it.
    return s > 0 ? Rect{0, 0, screen.x / s, screen.y / s} : Rect{};
}

} // namespace engine
