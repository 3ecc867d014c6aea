#include "content/art/LineArt.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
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
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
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

int LineMargin(float pixels) {
    return static_cast<int>(std::ceil(kStrokeWidth * 0.5f * std::max(pixels, 4.0f))) + 1;
}

int LineSide(float pixels) {
    return static_cast<int>(std::ceil(std::max(pixels, 4.0f))) + 2 * LineMargin(pixels);
}

int MarkSide(float pixels) {
    return static_cast<int>(std::ceil(std::max(pixels, 4.0f))) + 2;
}

engine::Bitmap DrawLines(const SlotFlags& stubs, float pixels, bool joined) {
    pixels = std::max(pixels, 4.0f);
    const int size = LineSide(pixels);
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
            float coverage = 0;
            for (const Segment& s : segments) {
                float cover =
                    std::clamp(halfStroke - DistanceToSegment(cx, cy, s) * scale + 0.5f, 0.0f, 1.0f);
                if (joined) {
                    // Cut square at the far end, a quarter pixel past the edge: the partner's end
                    // overlaps it by half a pixel, so the seam's pixels are neither left thin by
                    // two part-covered halves nor thickened by doubled soft edges.
                    const float dx = s.bx - s.ax, dy = s.by - s.ay, length = std::hypot(dx, dy);
                    const float along = ((cx - s.ax) * dx + (cy - s.ay) * dy) / length;
                    cover = std::min(cover, std::clamp((length - along) * scale + 0.75f, 0.0f, 1.0f));
                }
                coverage = std::max(coverage, cover);
            }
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

engine::SpriteRef MakeLineSprite(LineSprite sprite, float pixels, bool joined) {
    const LineSpriteEntry& entry = kLineSprites[static_cast<std::size_t>(sprite)];
    auto result = std::make_shared<engine::Sprite>();
    result->name = std::string(entry.name);
    result->bitmap = std::make_shared<engine::Bitmap>(DrawLines(entry.stubs, pixels, joined));
    result->pixelsPerUnit = std::max(pixels, 4.0f);
    return result;
}

engine::Bitmap DrawMark(Mark mark, float pixels) {
    pixels = std::max(pixels, 4.0f);
    const int size = MarkSide(pixels);
    engine::Bitmap bmp(size, size);
    // In the picture's pixels: drawn that much smaller, as the lines are, so the resting tile's
    // scale brings it back to the cell's own measures.
    const float unit = pixels / kRestingScale;
    const float halfSide = (mark == Mark::Backing ? kBackingSide : kMarkSide) * unit / 2;
    const float radius = (mark == Mark::Backing ? kBackingRadius : kMarkRadius) * unit;
    const float halfStroke = kFrameStroke * unit / 2;
    const float alpha = mark == Mark::Fixed ? 1.0f : mark == Mark::Obstacle ? kPlateAlpha : kBackingAlpha;
    const float half = static_cast<float>(size) / 2;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Signed distance to the rounded square's edge, negative inside.
            const float x = std::abs(static_cast<float>(px) + 0.5f - half) - (halfSide - radius);
            const float y = std::abs(static_cast<float>(py) + 0.5f - half) - (halfSide - radius);
            const float outside = std::hypot(std::max(x, 0.0f), std::max(y, 0.0f));
            const float edge = outside + std::min(std::max(x, y), 0.0f) - radius;
            // The frame lies just inside the edge, so its outer side is the plate's.
            const float coverage =
                mark == Mark::Fixed ? std::clamp(halfStroke - std::abs(edge + halfStroke) + 0.5f, 0.0f, 1.0f)
                                    : std::clamp(0.5f - edge, 0.0f, 1.0f);
            std::uint8_t* p = bmp.Pixel(px, py);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * alpha * 255));
        }
    return bmp;
}

engine::SpriteRef MakeMarkSprite(Mark mark, float pixels) {
    auto result = std::make_shared<engine::Sprite>();
    result->name = mark == Mark::Fixed ? "fixed" : mark == Mark::Obstacle ? "obstacle" : "backing";
    result->bitmap = std::make_shared<engine::Bitmap>(DrawMark(mark, pixels));
    result->pixelsPerUnit = std::max(pixels, 4.0f);
    return result;
}

engine::SpriteRef StretchLineSprite(const engine::Sprite& drawn, float pixels, int side) {
    auto result = std::make_shared<engine::Sprite>();
    result->name = drawn.name;
    result->pixelsPerUnit = std::max(pixels, 4.0f);
    auto bmp = std::make_shared<engine::Bitmap>(side, side);
    const engine::Bitmap* from = drawn.bitmap.get();
    if (from && from->width > 0 && from->height > 0) {
        // Where each new pixel's centre falls in the old bitmap, both centred on the cell: the
        // first of its two neighbouring columns (rows) and their weights out of 256, with the old
        // bitmap's clear surroundings taken in by a border of one pixel.
        struct Tap {
            int at;
            int first, second;
        };
        const float ratio = drawn.pixelsPerUnit / result->pixelsPerUnit;
        auto taps = [&](int count) {
            std::vector<Tap> out;
            out.reserve(static_cast<std::size_t>(side));
            for (int i = 0; i < side; ++i) {
                const float at = (static_cast<float>(i) + 0.5f - static_cast<float>(side) / 2) * ratio +
                                 static_cast<float>(count) / 2 + 0.5f; // in the bordered bitmap
                const float clamped = std::clamp(at, 0.0f, static_cast<float>(count) + 1);
                const int first = std::min(static_cast<int>(clamped), count);
                const int second = static_cast<int>(std::lround((clamped - static_cast<float>(first)) * 256));
                out.push_back({first, 256 - second, second});
            }
            return out;
        };
        const std::vector<Tap> xs = taps(from->width), ys = taps(from->height);
        // Coverage with the border, then stretched across, then down.
        const int w = from->width + 2, h = from->height + 2;
        std::vector<int> alpha(static_cast<std::size_t>(w) * h, 0);
        for (int y = 0; y < from->height; ++y)
            for (int x = 0; x < from->width; ++x)
                alpha[static_cast<std::size_t>(y + 1) * w + x + 1] = from->Pixel(x, y)[3];
        std::vector<int> across(static_cast<std::size_t>(side) * h);
        for (int y = 0; y < h; ++y) {
            const int* row = &alpha[static_cast<std::size_t>(y) * w];
            int* out = &across[static_cast<std::size_t>(y) * side];
            for (const Tap& t : xs)
                *out++ = row[t.at] * t.first + row[t.at + 1] * t.second;
        }
        // White with the coverage as alpha, a row at a time (a row of its own lets the loop run
        // wide); a word's bytes lie R, G, B, A in memory on a little-endian machine.
        static_assert(std::endian::native == std::endian::little);
        std::vector<std::uint32_t> row(static_cast<std::size_t>(side));
        std::uint8_t* out = bmp->rgba.data();
        for (const Tap& t : ys) {
            const int* top = &across[static_cast<std::size_t>(t.at) * side];
            const int* bottom = top + side;
            const int first = t.first, second = t.second;
            for (int x = 0; x < side; ++x) {
                const auto a =
                    static_cast<std::uint32_t>((top[x] * first + bottom[x] * second + (1 << 15)) >> 16);
                row[static_cast<std::size_t>(x)] = a << 24 | 0xffffffu;
            }
            std::memcpy(out, row.data(), row.size() * 4);
            out += row.size() * 4;
        }
    }
    result->bitmap = std::move(bmp);
    return result;
}

} // namespace Brisvan::Art
