// Small value types shared by every layer: vectors, colours and rectangles.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares the fields exactly, with no tolerance, so two results that rounded differently are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is wanted; z becomes 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr bool operator==(const Vec3&) const = default;
};

// Linear RGBA in 0..1, as the palette is written in sRGB hex.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Each byte is divided by 255 with no gamma curve: 0xFF8000 gives r 1, g 128/255 (about 0.502)
    // and b 0. Bits above the lowest 24 are ignored, so alpha comes only from its own argument.
    static constexpr Color FromHex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y is the lower-left corner
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

// t is not clamped: Lerp(2, 6, 0.5) is 4 and Lerp(2, 6, 1.5) is 8. A caller that must stay between
// the ends limits t first.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
// Alpha is blended like the other channels and does not weight them.
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

} // namespace engine
