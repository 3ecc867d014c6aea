// The vector painter settles whole blocks from one sample where the edge is far away; every picture
// must still come out as sampling each pixel gives it, for every kind of shape and odd sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/ui/VectorArt.h"

namespace {

using namespace Brisvan;
using engine::Vec2;

// The slow reference: one sample per pixel, taken at its centre. The shape gives a distance that
// is negative inside, so coverage is full from half a pixel inside the edge and zero from half a
// pixel outside; an edge right through the centre gives 0.5, stored as 128.
engine::Bitmap EachPixel(const Vector::Shape& shape, engine::Rect area, int width, int height) {
    engine::Bitmap b(width, height);
    // Taken from the width alone, and used to scale the distance even where pixels aren't square.
    // At 301 by 77 over a 2 by 2 area, columns lie about 0.007 apart and rows about 0.026.
    const float unitsPerPixel = area.width / static_cast<float>(width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Row 0 is the top of the bitmap while y grows upwards in the area, so y is measured
            // down from the area's upper edge.
            const Vec2 p{area.x + (static_cast<float>(x) + 0.5f) * unitsPerPixel,
                         area.y + area.height - (static_cast<float>(y) + 0.5f) * area.height / static_cast<float>(height)};
            const float coverage = std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f);
            std::uint8_t* px = b.Pixel(x, y);
            // White even where coverage is zero. The comparison looks at all four bytes, so the
            // painter has to leave its clear pixels white too.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return b;
}

// Counts a pixel once however many of its bytes differ. Bitmaps of different sizes give -1, which
// also fails a test that expects 0.
int DifferentPixels(const engine::Bitmap& a, const engine::Bitmap& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        n += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
    return n;
}

TEST(VectorArtTest, BlocksSettledAtOnceGiveThePixelsEverySampleGives) {
    using namespace Vector;
    const Shape ring = Outline(Disc({0, 0}, 0.7f), 0.08f);
    // The far disc and the covering box have no edge inside the area, so they try pictures that
    // are wholly clear or wholly filled.
    const struct {
        const char* name;
        Shape shape;
        engine::Rect area;
        int width, height;
    } cases[] = {
        {"disc", Disc({0.1f, -0.2f}, 0.6f), {-1, -1, 2, 2}, 97, 97},
        {"thin ring, wide bitmap", ring, {-1, -1, 2, 2}, 301, 77},
        {"stroke with joins", Stroke({{-0.8f, -0.6f}, {0, 0.7f}, {0.8f, -0.6f}}, 0.02f), {-1, -1, 2, 2}, 250, 250},
        {"arc", Arc({0, 0}, 0.5f, 30, 300, 0.1f), {-1, -1, 2, 2}, 64, 65},
        {"box cut by a polygon",
         Subtract(Box({0, 0}, {0.9f, 0.6f}, 0.2f), Polygon({{-0.3f, -0.3f}, {0.4f, 0}, {-0.3f, 0.3f}}, 0.02f)),
         {-1, -1, 2, 2}, 333, 180},
        {"a shape far outside", Disc({5, 5}, 0.5f), {-1, -1, 2, 2}, 40, 40},
        {"a shape covering all", Box({0, 0}, {3, 3}, 0), {-1, -1, 2, 2}, 40, 40},
        {"one pixel", Disc({0, 0}, 0.5f), {-1, -1, 2, 2}, 1, 1},
        {"an offset area", Union({Disc({3, 4}, 1), Stroke({{2, 2}, {6, 5}}, 0.3f)}), {1.5f, 1.5f, 5, 4}, 123, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DifferentPixels(Paint(c.shape, c.area, c.width, c.height),
                                  EachPixel(c.shape, c.area, c.width, c.height)),
                  0)
            << c.name;
}

// Parts of a union left out where their bounds are far: the word's picture is the union's.
TEST(VectorArtTest, PartsPaintedWithinTheirBoundsGiveTheUnionsPixels) {
    using namespace Vector;
    // The same letters go into both lists, with bounds for the painter and without them for the
    // reference. Neighbouring bounds overlap by 0.1: the first spans -0.1 to 0.7 and the second
    // starts at 0.6, so some pixels need two parts.
    std::vector<Part> parts;
    std::vector<Shape> shapes;
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i) * 0.7f;
        Shape letter = Union({Stroke({{x, 0}, {x, 1}}, 0.08f), Arc({x + 0.25f, 0.5f}, 0.25f, -90, 90, 0.08f)});
        shapes.push_back(letter);
        parts.push_back({letter, {x - 0.1f, -0.1f, 0.6f + 0.2f, 1.2f}}); // its inside, just
    }
    const engine::Rect area{-0.2f, -0.2f, 4.4f, 1.4f};
    for (const int width : {91, 440, 1021}) {
        // Keeps the area's 4.4 to 1.4 shape, rounded down: 440 gives 140 exactly, while 91 gives
        // 28 and so slightly uneven pixels.
        const int height = width * 14 / 44;
        EXPECT_EQ(DifferentPixels(Paint(parts, area, width, height), EachPixel(Union(shapes), area, width, height)), 0)
            << width << " pixels wide";
    }
}

} // namespace
