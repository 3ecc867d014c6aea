#include "content/art/LineArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Brisvan::Art {
namespace {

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

} // namespace

int LineMargin(int pixels) { return static_cast<int>(std::ceil(kStrokeWidth * 0.5f * static_cast<float>(std::max(pixels, 4)))) + 1; }

engine::Bitmap DrawLines(const SlotFlags& stubs, int pixels) {
    pixels = std::max(pixels, 4);
    const int margin = LineMargin(pixels);
    const int size = pixels + 2 * margin;
    engine::Bitmap bmp(size, size);
    std::vector<Segment> segments;
    for (Direction d : kStubDirections) {
        if (!stubs.Has(d)) continue;
        float x = 0, y = 0;
        StubEnd(d, x, y);
        segments.push_back({0, 0, x, y});
    }
    const float scale = static_cast<float>(pixels);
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
                coverage = std::max(coverage, std::clamp(dotRadius - toCentre + 0.5f, 0.0f, 1.0f));
            }
            std::uint8_t* p = bmp.Pixel(px, py);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    return bmp;
}

engine::SpriteRef MakeLineSprite(LineSprite sprite, int pixels) {
    const LineSpriteEntry& entry = kLineSprites[static_cast<std::size_t>(sprite)];
    auto result = std::make_shared<engine::Sprite>();
    result->name = std::string(entry.name);
    result->bitmap = std::make_shared<engine::Bitmap>(DrawLines(entry.stubs, pixels));
    result->pixelsPerUnit = static_cast<float>(std::max(pixels, 4));
    return result;
}

engine::Bitmap DrawRivet(int pixels) {
    pixels = std::max(pixels, 4);
    const float side = kRivetSide / kRestingScale * static_cast<float>(pixels);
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

engine::SpriteRef MakeRivetSprite(int pixels) {
    auto result = std::make_shared<engine::Sprite>();
    result->name = "rivet";
    result->bitmap = std::make_shared<engine::Bitmap>(DrawRivet(pixels));
    result->pixelsPerUnit = static_cast<float>(std::max(pixels, 4));
    return result;
}

} // namespace Brisvan::Art
