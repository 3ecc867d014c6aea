// A screen-space canvas: the root of a UI tree laid out at a portrait reference resolution and
// scaled to the screen by the smaller of width/reference width and height/reference height.
// Canvases draw after the world, lowest `sortingOrder` first; inside one, in hierarchy order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    EnginePart Part() const override { return EnginePart::Canvas; }
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;
    // On a screen wider than tall the reference is taken sideways (1920 × 1080 for the default),
    // so a phone held sideways keeps the sizes it has upright instead of shrinking to its height.
    bool turnsSideways = false;

    // The reference resolution in use on the screen as it is now.
    Vec2 Reference() const;

    // Screen pixels per reference pixel.
    float ScaleFactor() const;
    // The canvas' rectangle in its own reference units: the screen divided by the scale factor,
    // so a wider screen gives a wider canvas, never a cut one.
    Rect CanvasRect() const;
};

} // namespace engine
