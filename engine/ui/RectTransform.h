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
    EnginePart Part() const override { return EnginePart::RectTransform; }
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

    // The element's rectangle, and the map from its local space to its parent's, inside a parent
    // rectangle `parent` (the parent's own space).
    Rect RectIn(const Rect& parent) const;
    Affine PlaceIn(const Rect& parent) const;
};

// The rectangle an object's children lay out in (an element's own local rectangle, a canvas's
// whole one, a plain object's parent's) and the map from that space to canvas units.
struct UiFrame {
    Rect rect;
    Affine toCanvas;
};
// An object's frame from its parent's: one step of a walk down the hierarchy. The second form
// takes the object's canvas and rect transform (its first of each, or none) as found already.
UiFrame ChildFrame(const Object& o, const UiFrame& parent);
UiFrame ChildFrame(const Object& o, const Canvas* canvas, const RectTransform* rt, const UiFrame& parent);
// An object's frame, worked out up its chain of parents.
UiFrame FrameOf(const Object* o);

} // namespace engine
