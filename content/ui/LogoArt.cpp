#include "content/ui/LogoArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui/VectorArt.h"

namespace Brisvan {
namespace {

using engine::Vec2;
using namespace Vector;

// Letters are drawn with a cap height of 1 from the baseline, in the tiles' stroke of 0.16.
constexpr float kHalf = 0.085f;
constexpr float kGap = 0.36f; // from one letter's right stem to the next one's left

struct Glyph {
    float width; // from the left stem's centre line to the right one's
    std::vector<Shape> strokes;
};

Vec2 At(float x, Vec2 p) {
    return {x + p.x, p.y};
}

// A bowl of a B or an R: across from the stem, round, and back, between heights y0 and y1.
std::vector<Shape> Bowl(float x, float y0, float y1, float reach) {
    const float r = (y1 - y0) / 2;
    return {Stroke({At(x, {0, y1}), At(x, {reach, y1})}, kHalf),
            Arc(At(x, {reach, y0 + r}), r, -90, 90, kHalf),
            Stroke({At(x, {reach, y0}), At(x, {0, y0})}, kHalf)};
}

Glyph LetterB(float x) {
    Glyph g{0.6f, {Stroke({At(x, {0, 0}), At(x, {0, 1})}, kHalf)}};
    for (Shape& s : Bowl(x, 0.5f, 1, 0.3f))
        g.strokes.push_back(std::move(s));
    for (Shape& s : Bowl(x, 0, 0.5f, 0.35f))
        g.strokes.push_back(std::move(s));
    return g;
}

Glyph LetterR(float x) {
    Glyph g{0.6f,
            {Stroke({At(x, {0, 0}), At(x, {0, 1})}, kHalf),
             Stroke({At(x, {0.26f, 0.5f}), At(x, {0.6f, 0})}, kHalf)}};
    for (Shape& s : Bowl(x, 0.5f, 1, 0.3f))
        g.strokes.push_back(std::move(s));
    return g;
}

Glyph LetterI(float x) {
    return {0, {Stroke({At(x, {0, 0}), At(x, {0, 1})}, kHalf)}};
}

Glyph LetterS(float x) {
    const float r = 0.25f;
    return {0.54f,
            {Arc(At(x, {0.27f, 1 - r}), r, 15, 270, kHalf), Arc(At(x, {0.27f, r}), r, -165, 90, kHalf)}};
}

Glyph LetterV(float x) {
    return {0.66f, {Stroke({At(x, {0, 1}), At(x, {0.33f, 0}), At(x, {0.66f, 1})}, kHalf)}};
}

Glyph LetterA(float x) {
    return {0.7f,
            {Stroke({At(x, {0, 0}), At(x, {0.35f, 1}), At(x, {0.7f, 0})}, kHalf),
             Stroke({At(x, {0.14f, 0.36f}), At(x, {0.56f, 0.36f})}, kHalf)}};
}

Glyph LetterN(float x) {
    return {0.62f, {Stroke({At(x, {0, 0}), At(x, {0, 1}), At(x, {0.62f, 0}), At(x, {0.62f, 1})}, kHalf)}};
}

int Pixels(float referencePixels, float scale) {
    return std::max(4, static_cast<int>(std::ceil(referencePixels * scale)));
}

} // namespace

namespace {

// The letters, each with the rectangle its strokes keep to (with room to spare), and the rectangle
// of drawing space they need, caps included.
std::vector<Part> Letters(engine::Rect& area) {
    std::vector<Part> letters;
    float x = 0;
    for (Glyph (*letter)(float) : {LetterB, LetterR, LetterI, LetterS, LetterV, LetterA, LetterN}) {
        Glyph g = letter(x);
        const float room = kHalf + 0.1f;
        letters.push_back({Union(std::move(g.strokes)), {x - room, -room, g.width + 2 * room, 1 + 2 * room}});
        x += g.width + kGap;
    }
    const float inkWidth = x - kGap;
    // The stroke's half width on every side, so the caps are not cut.
    area = {-kHalf, -kHalf, inkWidth + 2 * kHalf, 1 + 2 * kHalf};
    return letters;
}

} // namespace

Vec2 LogotypeSize(float capHeight) {
    engine::Rect area;
    Letters(area);
    return {area.width * capHeight, area.height * capHeight};
}

LogoPicture MakeLogotype(float capHeight, float scale) {
    engine::Rect area;
    const std::vector<Part> letters = Letters(area);
    const Vec2 size{area.width * capHeight, area.height * capHeight};
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "logotype";
    sprite->bitmap =
        std::make_shared<engine::Bitmap>(Paint(letters, area, Pixels(size.x, scale), Pixels(size.y, scale)));
    return {sprite, size};
}

engine::SpriteRef MakeNumberMark(float size, float scale) {
    // A 2 of the letters' weight, centred in a rounded tile.
    const float h = 0.5f;
    auto P = [h](float x, float y) { return Vec2{(x - 0.3f) * 2 * h, (y - 0.5f) * 2 * h}; };
    const float r = 0.28f * 2 * h;
    const Shape two = Union(
        {Arc(P(0.3f, 0.72f), r, -40, 160, kHalf * 2 * h),
         Stroke({P(0.3f, 0.72f) + Vec2{std::cos(-0.698f) * r, std::sin(-0.698f) * r}, P(0, 0), P(0.62f, 0)},
                kHalf * 2 * h)});
    const Shape tile = Box({0, 0}, {0.9f, 0.9f}, 0.3f);
    const int px = Pixels(size, scale);
    return PaintSprite(Subtract(tile, two), {-1, -1, 2, 2}, px, px, "number mark");
}

engine::SpriteRef MakeSparkle(float size, float scale) {
    const float w = 0.16f;
    const Shape star = Polygon(
        {{0, 0.92f}, {w, w}, {0.92f, 0}, {w, -w}, {0, -0.92f}, {-w, -w}, {-0.92f, 0}, {-w, w}}, 0.05f);
    const int px = Pixels(size, scale);
    return PaintSprite(star, {-1, -1, 2, 2}, px, px, "sparkle");
}

} // namespace Brisvan
