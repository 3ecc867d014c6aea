/*
 * Draws rounded rectangles and rings into white bitmaps, with the shape held in the alpha channel
 * alone. Both makers work the same way: they fill a bitmap with white, take each pixel centre's
 * signed distance to the outline, turn it into alpha through Coverage and wrap the bitmap in a new
 * sprite. A disc is a ring as thick as its diameter.
 */
#include "content/art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Brisvan::Art {
namespace {

// Half a pixel or more inside gives 255, the outline itself 128, half a pixel or more outside 0.
std::uint8_t Coverage(float signedDistance) {
    // Inside is negative; one pixel of soft edge.
    return static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - signedDistance, 0.0f, 1.0f) * 255));
}

// Alpha is left to the caller; both makers set it for every pixel.
engine::Bitmap White(int w, int h) {
    engine::Bitmap b(w, h);
    for (int i = 0; i < w * h; ++i) b.rgba[static_cast<std::size_t>(i) * 4] = b.rgba[static_cast<std::size_t>(i) * 4 + 1] =
        b.rgba[static_cast<std::size_t>(i) * 4 + 2] = 255;
    return b;
}

} // namespace

engine::SpriteRef MakeRoundedRect(float radius, float scale) {
    const float r = std::max(1.0f, radius * scale);
    const int corner = static_cast<int>(std::ceil(r));
    // Radius 12 at scale 1.5 gives r 18 and a 38-pixel square, whose 18-pixel borders leave 2
    // pixels to stretch.
    const int size = corner * 2 + 2; // two corners and a stretchable middle
    engine::Bitmap b = White(size, size);
    const float c = static_cast<float>(size) / 2;
    const float half = c;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance to a rounded box filling the bitmap.
            const float px = std::abs(static_cast<float>(x) + 0.5f - c) - (half - r);
            const float py = std::abs(static_cast<float>(y) + 0.5f - c) - (half - r);
            const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
            // Below zero only where px and py both are; elsewhere `outside` alone decides.
            const float inside = std::min(std::max(px, py), 0.0f);
            b.Pixel(x, y)[3] = Coverage(outside + inside - r);
        }
    auto s = std::make_shared<engine::Sprite>();
    s->name = "rounded";
    s->bitmap = std::make_shared<engine::Bitmap>(std::move(b));
    s->pixelsPerUnit = 100 * scale; // UI borders stay pixel exact at this scale
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = static_cast<float>(corner);
    return s;
}

engine::SpriteRef MakeRing(float diameter, float thickness, float scale) {
    const int size = std::max(4, static_cast<int>(std::ceil(diameter * scale)));
    const float outer = static_cast<float>(size) / 2, inner = outer - thickness * scale;
    engine::Bitmap b = White(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - outer, static_cast<float>(y) + 0.5f - outer);
            // The larger distance wins, so a pixel must lie within the outer circle and beyond the
            // inner one.
            b.Pixel(x, y)[3] = Coverage(std::max(d - outer, inner - d));
        }
    auto s = std::make_shared<engine::Sprite>();
    s->name = "ring";
    s->bitmap = std::make_shared<engine::Bitmap>(std::move(b));
    s->pixelsPerUnit = 100 * scale;
    return s;
}

// Diameter 20 at scale 1 makes inner -10, so inner - d never exceeds d - outer and no hole
// appears.
engine::SpriteRef MakeDisc(float diameter, float scale) { return MakeRing(diameter, diameter, scale); }

} // namespace Brisvan::Art
