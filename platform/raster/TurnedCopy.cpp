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

// Where the target keeps each channel.
struct Channels {
    std::uint8_t r, g, b, a;
    bool keepsAlpha;
    std::uint32_t unused; // the bits outside the colour channels
};

// One row's pixels from `from` to `to`, with the texel place of the first and the steps to the next.
struct Span {
    std::uint32_t* row;
    int from, to;
    std::int64_t u, v, du, dv, uEnd, vEnd;
};

template <bool Tinted>
void BlendSpan(const Span& span, const engine::Bitmap& bitmap, const SDL_Rect& src, SDL_Color tint,
               const Channels& ch) {
    std::int64_t u = span.u, v = span.v;
    for (int x = span.from; x < span.to; ++x, u += span.du, v += span.dv) {
        if (u < 0 || v < 0 || u >= span.uEnd || v >= span.vEnd) continue;
        const std::uint8_t* t =
            bitmap.Pixel(src.x + static_cast<int>(u >> 16), src.y + static_cast<int>(v >> 16));
        const std::uint32_t a = Tinted ? Scale(t[3], tint.a) : t[3];
        if (a == 0) continue;
        std::uint32_t r = t[0], g = t[1], b = t[2];
        if constexpr (Tinted) r = Scale(r, tint.r), g = Scale(g, tint.g), b = Scale(b, tint.b);
        const std::uint32_t d = span.row[x];
        std::uint32_t out;
        if (a == 255) {
            out = r << ch.r | g << ch.g | b << ch.b;
        } else {
            const std::uint32_t dr = (d >> ch.r) & 0xff, dg = (d >> ch.g) & 0xff, db = (d >> ch.b) & 0xff;
            out = Mix(r, dr, a) << ch.r | Mix(g, dg, a) << ch.g | Mix(b, db, a) << ch.b;
        }
        if (ch.keepsAlpha)
            out |= (a + Scale((d >> ch.a) & 0xff, 255 - a)) << ch.a;
        else
            out |= d & ch.unused; // the unused byte as it was
        span.row[x] = out;
    }
}

} // namespace

bool DrawTurned(SDL_Surface& target, const TurnedPicture& picture, SDL_Point origin, const SDL_Rect& clip) {
    const SDL_PixelFormat& f = *target.format;
    const engine::Bitmap* bitmap = picture.bitmap;
    const SDL_Rect& src = picture.source;
    if (f.BytesPerPixel != 4 || f.Rloss || f.Gloss || f.Bloss || (f.Amask && f.Aloss)) return false;
    if (!bitmap || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > bitmap->width ||
        src.y + src.h > bitmap->height || !(picture.place.w > 0) || !(picture.place.h > 0))
        return false;
    const double radians = picture.degrees * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const float halfW = picture.place.w / 2, halfH = picture.place.h / 2;
    const float cx = static_cast<float>(origin.x) + picture.place.x + halfW;
    const float cy = static_cast<float>(origin.y) + picture.place.y + halfH;
    // The turned rectangle's bounds, within the clip and the surface.
    const float ex = std::abs(halfW * c) + std::abs(halfH * s),
                ey = std::abs(halfW * s) + std::abs(halfH * c);
    const int x0 = std::max({static_cast<int>(std::floor(cx - ex)), clip.x, 0});
    const int y0 = std::max({static_cast<int>(std::floor(cy - ey)), clip.y, 0});
    const int x1 = std::min({static_cast<int>(std::ceil(cx + ex)), clip.x + clip.w, target.w});
    const int y1 = std::min({static_cast<int>(std::ceil(cy + ey)), clip.y + clip.h, target.h});
    if (x0 >= x1 || y0 >= y1) return true;
    // Texel coordinates in 16.16 fixed point, as exact sums from each pixel's own place: where a
    // row starts (a clip's edge) cannot change what its pixels sample.
    constexpr double kOne = 65536.0;
    const double texelsX = static_cast<double>(src.w) / picture.place.w;
    const double texelsY = static_cast<double>(src.h) / picture.place.h;
    const double flip = picture.flipVertical ? -1.0 : 1.0;
    // Per pixel to the right and per row down, in texels of the unturned picture.
    const auto du = static_cast<std::int64_t>(std::llround(c * texelsX * kOne));
    const auto dv = static_cast<std::int64_t>(std::llround(-s * texelsY * flip * kOne));
    const auto duRow = static_cast<std::int64_t>(std::llround(s * texelsX * kOne));
    const auto dvRow = static_cast<std::int64_t>(std::llround(c * texelsY * flip * kOne));
    // At the centre of the surface's pixel (0, 0).
    const double px0 = 0.5 - cx, py0 = 0.5 - cy;
    const double v0 =
        picture.flipVertical ? picture.place.h - (-px0 * s + py0 * c + halfH) : -px0 * s + py0 * c + halfH;
    const auto u00 = static_cast<std::int64_t>(std::llround((px0 * c + py0 * s + halfW) * texelsX * kOne));
    const auto v00 = static_cast<std::int64_t>(std::llround(v0 * texelsY * kOne));
    const std::int64_t uEnd = static_cast<std::int64_t>(src.w) << 16, vEnd = static_cast<std::int64_t>(src.h)
                                                                             << 16;
    const SDL_Color tint = picture.tint;
    const Channels channels{f.Rshift, f.Gshift,     f.Bshift,
                            f.Ashift, f.Amask != 0, ~(f.Rmask | f.Gmask | f.Bmask)};
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) + y * target.pitch);
        const std::int64_t uRow = u00 + y * duRow, vRow = v00 + y * dvRow;
        // The pixels of this row inside the picture, found by solving 0 <= u, v < end for x and
        // widened by one each side; the test in the span decides each pixel exactly.
        int from = x0, to = x1;
        auto narrow = [&](std::int64_t start, std::int64_t step, std::int64_t end) {
            if (step == 0) {
                if (start < 0 || start >= end) to = from;
                return;
            }
            double a = -static_cast<double>(start) / step, b = static_cast<double>(end - start) / step;
            if (a > b) std::swap(a, b);
            from = std::max(from, static_cast<int>(std::floor(a)) - 1);
            to = std::min(to, static_cast<int>(std::ceil(b)) + 1);
        };
        narrow(uRow, du, uEnd);
        narrow(vRow, dv, vEnd);
        if (from >= to) continue;
        const Span span{row, from, to, uRow + from * du, vRow + from * dv, du, dv, uEnd, vEnd};
        // Most pictures go untinted: the tint's sums would hand back each texel as it is.
        if (untinted)
            BlendSpan<false>(span, *bitmap, src, tint, channels);
        else
            BlendSpan<true>(span, *bitmap, src, tint, channels);
    }
    return true;
}

} // namespace platform
