#include "content/art/LineArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Brisvan::Art {
namespace {

struct Point {
    float x, y;
};

struct Segment {
    float ax, ay, bx, by;
};

float DistanceToSegment(float px, float py, const Segment& s) {
    const float dx = s.bx - s.ax, dy = s.by - s.ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - s.ax) * dx + (py - s.ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float cx = s.ax + t * dx - px, cy = s.ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// Where a stub ends, in cell units from the centre, y up.
void StubEnd(Direction d, float& x, float& y) {
    const GridPoint o = NeighbourOffset(d);
    x = 0.5f / kRestingScale * static_cast<float>(o.x);
    y = 0.5f / kRestingScale * static_cast<float>(o.y);
}

// The convex hull of the cell centre and the stubs' ends, anticlockwise.
std::vector<Point> Hull(std::vector<Point> points) {
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Point& o, const Point& a, const Point& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Signed distance to a convex polygon given anticlockwise: negative inside.
float DistanceToHull(float px, float py, const std::vector<Point>& hull) {
    float nearest = 1e9f;
    bool inside = hull.size() >= 3;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % hull.size()];
        nearest = std::min(nearest, DistanceToSegment(px, py, {a.x, a.y, b.x, b.y}));
        inside &= (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) >= 0;
    }
    return inside ? -nearest : nearest;
}

} // namespace

int LineMargin(float pixels) { return static_cast<int>(std::ceil(kStrokeWidth * 0.5f * std::max(pixels, 4.0f))) + 1; }

engine::Bitmap DrawLines(const SlotFlags& stubs, float pixels) {
    pixels = std::max(pixels, 4.0f);
    const int margin = LineMargin(pixels);
    const int size = static_cast<int>(std::ceil(pixels)) + 2 * margin;
    engine::Bitmap bmp(size, size);
    std::vector<Segment> segments;
    std::vector<Point> ends{{0, 0}};
    for (Direction d : kStubDirections) {
        if (!stubs.Has(d)) continue;
        float x = 0, y = 0;
        StubEnd(d, x, y);
        segments.push_back({0, 0, x, y});
        ends.push_back({x, y});
    }
    // The dot is wider than the strokes: on a side with no stub (the flat side of a T) it would
    // show as a bump, so it is kept within the strokes' convex hull and is flush with them there.
    const std::vector<Point> hull = Hull(ends);
    const float scale = pixels;
    const float halfStroke = kStrokeWidth / kRestingScale * 0.5f * scale;
    const float dotRadius = segments.size() >= 3 ? kJunctionDot / kRestingScale * 0.5f * scale : 0;
    const float half = static_cast<float>(size) / 2;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Pixel centre in cell units from the centre, y up (bitmap rows run down).
            const float cx = (static_cast<float>(px) + 0.5f - half) / scale;
            const float cy = (half - static_cast<float>(py) - 0.5f) / scale;
            float nearest = 1e9f;
            for (const Segment& s : segments) nearest = std::min(nearest, DistanceToSegment(cx, cy, s) * scale);
            float coverage = std::clamp(halfStroke - nearest + 0.5f, 0.0f, 1.0f);
            if (dotRadius > 0) {
                const float toCentre = std::sqrt(cx * cx + cy * cy) * scale;
                const float toHull = DistanceToHull(cx, cy, hull) * scale;
                const float dot = std::min(std::clamp(dotRadius - toCentre + 0.5f, 0.0f, 1.0f),
                                           std::clamp(halfStroke - toHull + 0.5f, 0.0f, 1.0f));
                coverage = std::max(coverage, dot);
            }
            std::uint8_t* p = bmp.Pixel(px, py);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    return bmp;
}

engine::SpriteRef MakeLineSprite(LineSprite sprite, float pixels) {
    const LineSpriteEntry& entry = kLineSprites[static_cast<std::size_t>(sprite)];
    auto result = std::make_shared<engine::Sprite>();
    result->name = std::string(entry.name);
    result->bitmap = std::make_shared<engine::Bitmap>(DrawLines(entry.stubs, pixels));
    result->pixelsPerUnit = std::max(pixels, 4.0f);
    return result;
}

engine::Bitmap DrawRivet(float pixels) {
    pixels = std::max(pixels, 4.0f);
    const float side = kRivetSide / kRestingScale * pixels;
    const int size = static_cast<int>(std::ceil(side)) + 2;
    engine::Bitmap bmp(size, size);
    const float half = static_cast<float>(size) / 2, halfSide = side / 2;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // How much of the pixel the square covers, per axis.
            const auto cover = [&](int p) {
                const float lo = static_cast<float>(p) - half, hi = lo + 1;
                return std::clamp(std::min(hi, halfSide) - std::max(lo, -halfSide), 0.0f, 1.0f);
            };
            std::uint8_t* p = bmp.Pixel(px, py);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(cover(px) * cover(py) * 255));
        }
    return bmp;
}

engine::SpriteRef MakeRivetSprite(float pixels) {
    auto result = std::make_shared<engine::Sprite>();
    result->name = "rivet";
    result->bitmap = std::make_shared<engine::Bitmap>(DrawRivet(pixels));
    result->pixelsPerUnit = std::max(pixels, 4.0f);
    return result;
}

} // namespace Brisvan::Art
