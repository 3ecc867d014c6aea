/*
 * Lays out UI elements by climbing to the nearest canvas and composing frames on the way back
 * down. RectIn sizes an element around its pivot, PlaceIn puts that pivot inside the parent's
 * rectangle, and ChildFrame joins the two to the parent's map. Nothing is kept between calls, so a
 * query works from the current anchors and transforms, at the cost of walking the chain again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {
UiFrame ChildFrame(const Object& o, const UiFrame& parent) {
    return ChildFrame(o, o.GetComponent<Canvas>(), o.GetComponent<RectTransform>(), parent);
}

UiFrame ChildFrame(const Object& o, const Canvas* canvas, const RectTransform* rt, const UiFrame& parent) {
    // A canvas starts a fresh space: whatever frame the parent has is dropped, so nested canvases
    // don't inherit placement.
    if (canvas) return {canvas->CanvasRect(), Affine{}};
    if (rt) return {rt->RectIn(parent.rect), parent.toCanvas * rt->PlaceIn(parent.rect)};
    // A plain object inside a canvas passes its parent's rectangle on, moved by its transform.
    const Transform& t = o.transform;
    return {parent.rect,
            parent.toCanvas * Affine::TRS(t.localPosition.XY(), t.localEulerAngles.z, {t.localScale.x, t.localScale.y})};
}

UiFrame FrameOf(const Object* o) {
    if (!o) return {};
    // Ends the recursion at the nearest canvas, since ChildFrame would ignore the frames above it
    // anyway.
    if (auto* canvas = o->GetComponent<Canvas>()) return {canvas->CanvasRect(), Affine{}};
    return ChildFrame(*o, FrameOf(o->Parent()));
}

Rect RectTransform::RectIn(const Rect& p) const {
    // Stretched anchors (0 to 1) in a parent 1080 wide with sizeDelta.x = -100 give a width of
    // 980; with pivot 0.5 the rectangle then starts at x = -490.
    const Vec2 size{(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine RectTransform::PlaceIn(const Rect& p) const {
    const Vec2 refMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vec2 refMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // The pivot picks a point between the two anchors, and anchoredPosition is counted from there.
    // When the anchors coincide the span is zero and the pivot has no say in it.
    const Vec2 pivotPos = refMin + Vec2{(refMax.x - refMin.x) * pivot.x, (refMax.y - refMin.y) * pivot.y} +
                          anchoredPosition;
    const Transform& t = GetObject().transform;
    return Affine::TRS(pivotPos, t.localEulerAngles.z, {t.localScale.x, t.localScale.y});
}

Rect RectTransform::LocalRect() const {
    const Object& self = GetObject();
    if (auto* canvas = self.GetComponent<Canvas>()) return canvas->CanvasRect();
    return RectIn(FrameOf(self.Parent()).rect);
}

Affine RectTransform::LocalToCanvas() const {
    const Object& self = GetObject();
    if (self.GetComponent<Canvas>()) return {};
    const UiFrame parent = FrameOf(self.Parent());
    return parent.toCanvas * PlaceIn(parent.rect);
}

Canvas* RectTransform::GetCanvas() const {
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Affine RectTransform::LocalToScreen() const {
    Canvas* canvas = GetCanvas();
    // Outside a canvas, one unit counts as one pixel.
    const float s = canvas ? canvas->ScaleFactor() : 1;
    return Affine::Scale({s, s}) * LocalToCanvas();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Affine m = LocalToScreen();
    // A flattened element (scale 0, as a popup starts) covers no area; Inverse would hand back
    // the identity and test the point against the unscaled rectangle.
    if (m.a * m.d - m.b * m.c == 0) return false;
    // The point is taken back into local space, so a rotated element is still tested against a
    // plain upright rectangle.
    return LocalRect().Contains(m.Inverse().Apply(screen));
}

Vec2 RectTransform::ScreenCenter() const { return LocalToScreen().Apply(LocalRect().Center()); }

} // namespace engine
