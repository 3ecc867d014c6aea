#include "platform/raster/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

std::uint32_t Scale(std::uint32_t v, std::uint32_t by) {
    return (v * by + 127) / 255;
}

std::uint32_t Mix(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

} // namespace

bool DrawTurned(SDL_Surface& target, const TurnedPicture& picture, SDL_Point origin, const SDL_Rect& clip) {
    const SDL_PixelFormat& f = *target.format;
    const engine::Bitmap* bitmap = picture.bitmap;
    const SDL_Rect& src = picture.source;
    if (f.BytesPerPixel != 4 || !bitmap || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > bitmap->width || src.y + src.h > bitmap->height || !(picture.place.w > 0) ||
        !(picture.place.h > 0))
        return false;
    const double radians = picture.degrees * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const float halfW = picture.place.w / 2, halfH = picture.place.h / 2;
    const float cx = static_cast<float>(origin.x) + picture.place.x + halfW;
    const float cy = static_cast<float>(origin.y) + picture.place.y + halfH;
    // The turned rectangle's bounds, within the clip and the surface.
    const float ex = std::abs(halfW * c) + std::abs(halfH * s), ey = std::abs(halfW * s) + std::abs(halfH * c);
    const int x0 = std::max({static_cast<int>(std::floor(cx - ex)), clip.x, 0});
    const int y0 = std::max({static_cast<int>(std::floor(cy - ey)), clip.y, 0});
    const int x1 = std::min({static_cast<int>(std::ceil(cx + ex)), clip.x + clip.w, target.w});
    const int y1 = std::min({static_cast<int>(std::ceil(cy + ey)), clip.y + clip.h, target.h});
    if (x0 >= x1 || y0 >= y1) return true;
    const float texelsX = static_cast<float>(src.w) / picture.place.w;
    const float texelsY = static_cast<float>(src.h) / picture.place.h;
    const SDL_Color tint = picture.tint;
    const bool keepsAlpha = f.Amask != 0;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) + y * target.pitch);
        const float py = static_cast<float>(y) + 0.5f - cy;
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - cx;
            // Back through the turn (clockwise, y down) into the unturned rectangle.
            const float u = px * c + py * s + halfW;
            float v = -px * s + py * c + halfH;
            if (u < 0 || v < 0 || u >= picture.place.w || v >= picture.place.h) continue;
            if (picture.flipVertical) v = picture.place.h - v;
            const int tx = std::min(src.x + static_cast<int>(u * texelsX), src.x + src.w - 1);
            const int ty = std::clamp(src.y + static_cast<int>(v * texelsY), src.y, src.y + src.h - 1);
            const std::uint8_t* t = bitmap->Pixel(tx, ty);
            const std::uint32_t a = Scale(t[3], tint.a);
            if (a == 0) continue;
            const std::uint32_t r = Scale(t[0], tint.r), g = Scale(t[1], tint.g), b = Scale(t[2], tint.b);
            const std::uint32_t d = row[x];
            const std::uint32_t dr = (d & f.Rmask) >> f.Rshift, dg = (d & f.Gmask) >> f.Gshift,
                                db = (d & f.Bmask) >> f.Bshift;
            std::uint32_t out = Mix(r, dr, a) << f.Rshift | Mix(g, dg, a) << f.Gshift | Mix(b, db, a) << f.Bshift;
            if (keepsAlpha) {
                const std::uint32_t da = (d & f.Amask) >> f.Ashift;
                out |= (a + Scale(da, 255 - a)) << f.Ashift;
            } else {
                out |= d & ~(f.Rmask | f.Gmask | f.Bmask); // the unused byte as it was
            }
            row[x] = out;
        }
    }
    return true;
}

} // namespace platform
