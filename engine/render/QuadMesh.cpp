#include "engine/render/QuadMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Everything is cut in the element's local space, where texture coordinates are linear in the
// position, so clipped vertices interpolate them exactly.
using Polygon = std::vector<MeshVertex>;

// Keeps the side where a*x + b*y + c >= 0.
struct HalfPlane {
    float a = 0, b = 0, c = 0;
    float operator()(Vec2 p) const { return a * p.x + b * p.y + c; }
};
using Region = std::vector<HalfPlane>; // an intersection of half-planes: convex

Polygon Clip(const Polygon& in, const HalfPlane& plane) {
    Polygon out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const MeshVertex& p = in[i];
        const MeshVertex& q = in[(i + 1) % in.size()];
        const float vp = plane(p.position), vq = plane(q.position);
        if (vp >= 0) out.push_back(p);
        if ((vp >= 0) != (vq >= 0)) {
            const float t = vp / (vp - vq);
            out.push_back({Lerp(p.position, q.position, t), Lerp(p.uv, q.uv, t)});
        }
    }
    return out;
}

Polygon RectPolygon(float x0, float x1, float y0, float y1, float u0, float u1, float vBottom, float vTop) {
    return {
        {{x0, y0}, {u0, vBottom}}, {{x1, y0}, {u1, vBottom}}, {{x1, y1}, {u1, vTop}}, {{x0, y1}, {u0, vTop}}};
}

// The pieces the sprite spans: one, or nine when it is sliced.
std::vector<Polygon> Pieces(const QuadCommand& quad) {
    const Rect& r = quad.rect;
    if (!quad.sliced || !quad.sprite || !quad.sprite->bitmap)
        return {RectPolygon(r.x, r.x + r.width, r.y, r.y + r.height, 0, 1, 1, 0)};

    const Sprite& s = *quad.sprite;
    const float bw = static_cast<float>(s.bitmap->width), bh = static_cast<float>(s.bitmap->height);
    float left = s.borderLeft * quad.borderScale, right = s.borderRight * quad.borderScale;
    float bottom = s.borderBottom * quad.borderScale, top = s.borderTop * quad.borderScale;
    // A rectangle smaller than its borders shrinks them evenly rather than folding them over.
    if (left + right > r.width) {
        const float f = r.width / (left + right);
        left *= f, right *= f;
    }
    if (bottom + top > r.height) {
        const float f = r.height / (bottom + top);
        bottom *= f, top *= f;
    }
    const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const std::array<float, 4> us{0, s.borderLeft / bw, 1 - s.borderRight / bw, 1};
    const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const std::array<float, 4> vs{1, 1 - s.borderBottom / bh, s.borderTop / bh, 0};
    std::vector<Polygon> pieces;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                pieces.push_back(
                    RectPolygon(xs[i], xs[i + 1], ys[j], ys[j + 1], us[i], us[i + 1], vs[j], vs[j + 1]));
    return pieces;
}

// The filled part of the rectangle as convex regions; no fill is one region without limits.
std::vector<Region> FillRegions(const QuadCommand& quad) {
    const Rect& r = quad.rect;
    const float amount = std::clamp(quad.fillAmount, 0.0f, 1.0f);
    if (quad.fillMethod == FillMethod::None || amount >= 1) return {Region{}};
    switch (quad.fillMethod) {
    case FillMethod::Horizontal:
        return {Region{{-1, 0, r.x + amount * r.width}}};
    case FillMethod::Vertical:
        return {Region{{0, -1, r.y + amount * r.height}}};
    case FillMethod::Radial360: {
        // Planes through the centre, written in coordinates where the rectangle is the square
        // -1..1, then moved back to local space.
        const Vec2 centre = r.Center();
        const float hw = r.width / 2, hh = r.height / 2;
        auto plane = [&](float alpha, float beta) {
            const float a = alpha / hw, b = beta / hh;
            return HalfPlane{a, b, -(a * centre.x + b * centre.y)};
        };
        const float angle = amount * 2 * 3.14159265358979323846f; // clockwise from the top
        const Vec2 edge{std::sin(angle), std::cos(angle)};
        const HalfPlane beforeEdge = plane(-edge.y, edge.x); // clockwise of the top, up to the edge
        if (amount <= 0.5f) return {Region{plane(1, 0), beforeEdge}};
        return {Region{plane(1, 0)}, Region{plane(-1, 0), beforeEdge}};
    }
    case FillMethod::None:
        break;
    }
    return {Region{}};
}

} // namespace

void AppendQuadMesh(const QuadCommand& quad, std::vector<MeshVertex>& out) {
    if (quad.rect.width <= 0 || quad.rect.height <= 0) return;
    if (quad.fillMethod != FillMethod::None && quad.fillAmount <= 0) return;
    const std::vector<Region> regions = FillRegions(quad);
    for (const Polygon& piece : Pieces(quad)) {
        for (const Region& region : regions) {
            Polygon poly = piece;
            for (const HalfPlane& plane : region) {
                poly = Clip(poly, plane);
                if (poly.size() < 3) break;
            }
            if (poly.size() < 3) continue;
            for (MeshVertex& v : poly)
                v.position = quad.toScreen.Apply(v.position);
            for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
                out.push_back(poly[0]);
                out.push_back(poly[i]);
                out.push_back(poly[i + 1]);
            }
        }
    }
}

void AppendTextMesh(const TextCommand& text, int width, int height, std::vector<MeshVertex>& out) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float x = text.alignment == TextAlign::Left    ? 0
                    : text.alignment == TextAlign::Right ? text.boxSize.x - w
                                                         : std::round((text.boxSize.x - w) / 2);
    const float y = std::round((text.boxSize.y - h) / 2);
    Affine m = text.toScreen;
    if (m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0) m.tx = std::round(m.tx), m.ty = std::round(m.ty);
    const Vec2 p[4] = {m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x + w, y + h}), m.Apply({x, y + h})};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back({p[i], uv[i]});
}

} // namespace engine
