/*
 * Fits the reference resolution to the screen by the tighter axis and leaves the spare room to the
 * other.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const Vec2 screen = GetRuntime().ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Rect Canvas::CanvasRect() const {
    const Vec2 screen = GetRuntime().ScreenSize();
    const float s = ScaleFactor();
    // With a 1080x1920 reference, a 1080x2400 screen gives s = min(1, 1.25) = 1 and a 1080x2400
    // canvas. A zero-sized screen gives s = 0, which must not be divided by.
    return s > 0 ? Rect{0, 0, screen.x / s, screen.y / s} : Rect{};
}

} // namespace engine
