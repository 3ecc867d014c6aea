// Where a UI element sits inside its parent's rectangle: anchors (0..1 of the parent), a pivot
// (0..1 of itself), the pivot's offset from the anchors and the size beyond the anchors' span,
// in canvas reference units. The object's transform scale and z rotation apply about the pivot.
#pragma once

#include "engine/core/Affine.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Anchors and pivot in one call, e.g. a full stretch: SetAnchors({0,0},{1,1}).
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    // The element's rectangle in its own local space, in reference units (pivot at the origin).
    Rect LocalRect() const;
    // From the element's local space to canvas reference units (origin lower-left of the canvas).
    Affine LocalToCanvas() const;
    // From the element's local space to screen pixels.
    Affine LocalToScreen() const;
    // Whether a screen point (pixels, lower-left origin) falls inside the element.
    bool ContainsScreenPoint(Vec2 screen) const;
    // The screen-pixel centre of the element.
    Vec2 ScreenCenter() const;
    Canvas* GetCanvas() const;
};

} // namespace engine
