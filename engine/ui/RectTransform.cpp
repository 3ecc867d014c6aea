#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The rectangle children lay out in, in the parent's local space, and the parent's frame in
// canvas units.
struct Frame {
    Rect rect;
    Affine toCanvas;
};

// The element's rectangle in its parent's rectangle `p`.
Rect RectIn(const RectTransform& rt, const Rect& p) {
    const Vec2 size{(rt.anchorMax.x - rt.anchorMin.x) * p.width + rt.sizeDelta.x,
                    (rt.anchorMax.y - rt.anchorMin.y) * p.height + rt.sizeDelta.y};
    return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

// From the element's local space to canvas units, given its parent's frame.
Affine ToCanvasIn(const RectTransform& rt, const Frame& parent) {
    const Rect& p = parent.rect;
    const Vec2 refMin{p.x + rt.anchorMin.x * p.width, p.y + rt.anchorMin.y * p.height};
    const Vec2 refMax{p.x + rt.anchorMax.x * p.width, p.y + rt.anchorMax.y * p.height};
    const Vec2 pivotPos = refMin + Vec2{(refMax.x - refMin.x) * rt.pivot.x, (refMax.y - refMin.y) * rt.pivot.y} +
                          rt.anchoredPosition;
    const Transform& t = rt.GetObject().transform;
    return parent.toCanvas * Affine::TRS(pivotPos, t.localEulerAngles.z, {t.localScale.x, t.localScale.y});
}

// One walk up the parents, each level's frame made from the one above it once.
Frame FrameOf(const Object* o) {
    if (!o) return {};
    if (auto* canvas = o->GetComponent<Canvas>()) return {canvas->CanvasRect(), Affine{}};
    const Frame parent = FrameOf(o->Parent());
    if (auto* rt = o->GetComponent<RectTransform>()) return {RectIn(*rt, parent.rect), ToCanvasIn(*rt, parent)};
    // A plain object inside a canvas passes its parent's rectangle on, moved by its transform.
    const Transform& t = o->transform;
    return {parent.rect,
            parent.toCanvas * Affine::TRS(t.localPosition.XY(), t.localEulerAngles.z, {t.localScale.x, t.localScale.y})};
}

} // namespace

Rect RectTransform::LocalRect() const {
    const Object& self = GetObject();
    if (auto* canvas = self.GetComponent<Canvas>()) return canvas->CanvasRect();
    return RectIn(*this, FrameOf(self.Parent()).rect);
}

Affine RectTransform::LocalToCanvas() const {
    const Object& self = GetObject();
    if (self.GetComponent<Canvas>()) return {};
    return ToCanvasIn(*this, FrameOf(self.Parent()));
}

Canvas* RectTransform::GetCanvas() const {
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Affine RectTransform::LocalToScreen() const {
    Canvas* canvas = GetCanvas();
    const float s = canvas ? canvas->ScaleFactor() : 1;
    return Affine::Scale({s, s}) * LocalToCanvas();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Affine m = LocalToScreen();
    // A flattened element (scale 0, as a popup starts) covers no area; Inverse would hand back
    // the identity and test the point against the unscaled rectangle.
    if (m.a * m.d - m.b * m.c == 0) return false;
    return LocalRect().Contains(m.Inverse().Apply(screen));
}

Vec2 RectTransform::ScreenCenter() const { return LocalToScreen().Apply(LocalRect().Center()); }

} // namespace engine
