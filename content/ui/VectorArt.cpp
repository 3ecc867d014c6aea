#include "content/ui/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace Brisvan::Vector {
namespace {

using engine::Vec2;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y); // the sizes here never come near overflow, as hypot guards
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

Shape Stroke(std::vector<Vec2> points, float halfWidth) {
    return [points = std::move(points), halfWidth](Vec2 p) {
        float d = std::numeric_limits<float>::max();
        if (points.size() == 1) d = Length(p - points[0]);
        for (std::size_t i = 1; i < points.size(); ++i)
            d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
        return d - halfWidth;
    };
}

Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth) {
    const float from = Radians(fromDegrees);
    const float sweep = Radians(toDegrees - fromDegrees);
    const Vec2 a = centre + Vec2{std::cos(from), std::sin(from)} * radius;
    const Vec2 b = centre + Vec2{std::cos(from + sweep), std::sin(from + sweep)} * radius;
    return [=](Vec2 p) {
        const Vec2 v = p - centre;
        // The point's angle measured anticlockwise from the arc's start, in 0 .. 2π.
        float t = std::atan2(v.y, v.x) - from;
        const float turn = 2 * std::numbers::pi_v<float>;
        t = std::fmod(std::fmod(t, turn) + turn, turn);
        if (t <= sweep) return std::abs(Length(v) - radius) - halfWidth;
        return std::min(Length(p - a), Length(p - b)) - halfWidth;
    };
}

Shape Disc(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    return [=](Vec2 p) {
        const Vec2 q{std::abs(p.x - centre.x) - halfSize.x + cornerRadius,
                     std::abs(p.y - centre.y) - halfSize.y + cornerRadius};
        const float outside = Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)});
        return outside + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

Shape Polygon(std::vector<Vec2> points, float rounding) {
    return [points = std::move(points), rounding](Vec2 p) {
        // The distance to the nearest edge, negative when an even-odd crossing count says inside.
        float d = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[j], b = points[i];
            d = std::min(d, SegmentDistance(p, a, b));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
        return (inside ? -d : d) - rounding;
    };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        float d = std::numeric_limits<float>::max();
        for (const Shape& s : shapes)
            d = std::min(d, s(p));
        return d;
    };
}

Shape Subtract(Shape shape, Shape cut) {
    return [shape = std::move(shape), cut = std::move(cut)](Vec2 p) { return std::max(shape(p), -cut(p)); };
}

Shape Outline(Shape shape, float halfWidth) {
    return [shape = std::move(shape), halfWidth](Vec2 p) { return std::abs(shape(p)) - halfWidth; };
}

namespace {

// Fills the block [x0, x1) x [y0, y1) of `b`. Every shape here is a distance that changes no faster
// than the point moves, so one sample at a block's centre settles the whole block when the edge is
// further away than the block reaches: a block wholly outside or inside is filled at once, and only
// the blocks the edge passes through are split down to their pixels. A part whose bounds lie
// further away than that plays no part in the block. The pixels come out exactly as a sample of
// the whole union at every pixel would give them.
class Painter {
public:
    Painter(const std::vector<Part>& parts, engine::Rect area, engine::Bitmap& b)
        : parts_(parts), area_(area), b_(b), unitsPerPixel_(area.width / static_cast<float>(b.width)),
          unitsPerRow_(area.height / static_cast<float>(b.height)) {}

    void Block(int x0, int y0, int x1, int y1, const std::vector<std::size_t>& near) {
        const int w = x1 - x0, h = y1 - y0;
        // From the block's centre to its furthest pixel centre, in drawing units.
        const float reach = std::sqrt(Square(static_cast<float>(w - 1) / 2 * unitsPerPixel_) +
                                      Square(static_cast<float>(h - 1) / 2 * unitsPerRow_));
        const Vec2 centre = At(static_cast<float>(x0 + x1) / 2, static_cast<float>(y0 + y1) / 2);
        // Coverage is 0.5 - d / unitsPerPixel: nothing from half a pixel outside, all from half inside.
        const float half = 0.5f * unitsPerPixel_;
        std::vector<std::size_t> here;
        for (std::size_t i : near)
            if (OutsideBounds(parts_[i].bounds, centre) - reach < half) here.push_back(i);
        if (here.empty()) return; // the bitmap starts transparent
        if (w <= 2 && h <= 2) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const float d = Distance(here, At(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                    const float coverage = std::clamp(0.5f - d / unitsPerPixel_, 0.0f, 1.0f);
                    b_.Pixel(x, y)[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
                }
            return;
        }
        const float d = Distance(here, centre);
        if (d - reach >= half) return;
        if (d + reach <= -half) return Fill(x0, y0, x1, y1, 255);
        const int xm = x0 + (w + 1) / 2, ym = y0 + (h + 1) / 2;
        Block(x0, y0, xm, ym, here);
        if (xm < x1) Block(xm, y0, x1, ym, here);
        if (ym < y1) Block(x0, ym, xm, y1, here);
        if (xm < x1 && ym < y1) Block(xm, ym, x1, y1, here);
    }

private:
    static float Square(float v) { return v * v; }
    // How far the point lies outside the rectangle, 0 inside: no nearer than that to any inside.
    static float OutsideBounds(const engine::Rect& r, Vec2 p) {
        const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
        const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
        return std::sqrt(dx * dx + dy * dy);
    }
    float Distance(const std::vector<std::size_t>& here, Vec2 p) const {
        float d = std::numeric_limits<float>::max();
        for (std::size_t i : here)
            d = std::min(d, parts_[i].shape(p));
        return d;
    }
    Vec2 At(float x, float y) const {
        // Pixel centres; bitmap rows run from the top.
        return {area_.x + x * unitsPerPixel_, area_.y + area_.height - y * area_.height / static_cast<float>(b_.height)};
    }
    void Fill(int x0, int y0, int x1, int y1, std::uint8_t alpha) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                b_.Pixel(x, y)[3] = alpha;
    }

    const std::vector<Part>& parts_;
    engine::Rect area_;
    engine::Bitmap& b_;
    float unitsPerPixel_; // across; coverage is measured in these
    float unitsPerRow_;   // down
};

constexpr int kBlock = 32;

} // namespace

engine::Bitmap Paint(const std::vector<Part>& parts, engine::Rect area, int width, int height) {
    engine::Bitmap b(std::max(1, width), std::max(1, height));
    for (std::size_t i = 0; i < b.rgba.size(); i += 4)
        b.rgba[i] = b.rgba[i + 1] = b.rgba[i + 2] = 255;
    std::vector<std::size_t> all(parts.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    Painter painter(parts, area, b);
    for (int y = 0; y < b.height; y += kBlock)
        for (int x = 0; x < b.width; x += kBlock)
            painter.Block(x, y, std::min(x + kBlock, b.width), std::min(y + kBlock, b.height), all);
    return b;
}

engine::Bitmap Paint(const Shape& shape, engine::Rect area, int width, int height) {
    // Bounds that take in everything the bitmap shows, and more.
    const float big = std::numeric_limits<float>::max() / 4;
    return Paint(std::vector<Part>{{shape, {-big, -big, 2 * big, 2 * big}}}, area, width, height);
}

engine::SpriteRef PaintSprite(const Shape& shape, engine::Rect area, int width, int height,
                              std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->bitmap = std::make_shared<engine::Bitmap>(Paint(shape, area, width, height));
    return sprite;
}

} // namespace Brisvan::Vector

namespace Brisvan::Vector {

engine::SpriteRef MakeRoundedPanel(float radius, float scale, float thickness) {
    const float r = std::max(1.0f, radius * scale);
    const int corner = static_cast<int>(std::ceil(r));
    const int size = corner * 2 + 2; // two corners and a stretchable middle
    const float half = static_cast<float>(size) / 2 - 0.5f;
    // Drawn in bitmap pixels, centred in the bitmap.
    const Vec2 centre{static_cast<float>(size) / 2, static_cast<float>(size) / 2};
    Shape shape = Box(centre, {half, half}, r);
    if (thickness > 0) {
        const float line = std::max(1.0f, thickness * scale);
        shape = Subtract(shape, Box(centre, {half - line, half - line}, std::max(0.0f, r - line)));
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = thickness > 0 ? "rounded frame" : "rounded panel";
    sprite->bitmap = std::make_shared<engine::Bitmap>(
        Paint(shape, {0, 0, static_cast<float>(size), static_cast<float>(size)}, size, size));
    sprite->pixelsPerUnit = 100 * scale; // borders stay pixel exact at this scale
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom =
        static_cast<float>(corner);
    return sprite;
}

engine::SpriteRef MakeRoundedPanel(Vec2 size, float radius, float scale, float thickness) {
    // Whole pixels nearest the rectangle, as the painters draw it: the picture is copied one to one.
    const int w = std::max(4, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(4, static_cast<int>(std::lround(size.y * scale)));
    const Vec2 centre{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    const Vec2 half{centre.x - 0.5f, centre.y - 0.5f};
    const float r = std::clamp(radius * scale, 0.0f, std::min(half.x, half.y));
    Shape shape = Box(centre, half, r);
    if (thickness > 0) {
        const float line = std::max(1.0f, thickness * scale);
        shape = Subtract(shape, Box(centre, {half.x - line, half.y - line}, std::max(0.0f, r - line)));
    }
    return PaintSprite(shape, {0, 0, static_cast<float>(w), static_cast<float>(h)}, w, h,
                       thickness > 0 ? "rounded frame" : "rounded panel");
}

engine::SpriteRef MakeRoundDisc(float diameter, float scale) {
    const int px = std::max(4, static_cast<int>(std::ceil(diameter * scale)));
    const float pixel = 2.0f / static_cast<float>(px); // one pixel in the -1 .. 1 square
    return PaintSprite(Disc({0, 0}, 1 - pixel / 2), {-1, -1, 2, 2}, px, px, "disc");
}

} // namespace Brisvan::Vector
