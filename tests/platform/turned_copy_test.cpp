/*
 * Draws a small bitmap onto SDL surfaces of several pixel formats and compares the pixels read
 * back with the blend worked out in floating point. Each case fills a new surface with one colour,
 * draws the bitmap two pixels in from the corner, and then checks the covered pixels and one
 * beside them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "engine/render/Sprite.h"
#include "platform/raster/TurnedCopy.h"

namespace {

// A picture copied unturned blends each texel over the target as straight alpha does, within a
// step of rounding, whatever the tint and whether the target keeps an alpha channel.
TEST(TurnedCopyTest, TexelsBlendOverTheTargetAsStraightAlpha) {
    constexpr std::uint8_t kAlphas[] = {0, 1, 64, 128, 200, 254, 255};
    // The alphas are single bytes, so their size is also their count: 7 columns, one for each
    // alpha.
    constexpr int kWidth = sizeof kAlphas;
    engine::Bitmap bitmap(kWidth, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = bitmap.Pixel(x, y);
            // Red and blue differ between the rows and from each other, so swapped rows or
            // channels show up as wrong colours.
            p[0] = static_cast<std::uint8_t>(y ? 250 : 30), p[1] = 140;
            p[2] = static_cast<std::uint8_t>(y ? 5 : 220);
            p[3] = kAlphas[x];
        }
    struct Case {
        Uint32 format;
        SDL_Color tint;
    };
    for (const Case c : {Case{SDL_PIXELFORMAT_RGB888, {255, 255, 255, 255}},
                         Case{SDL_PIXELFORMAT_RGBA32, {255, 255, 255, 255}},
                         Case{SDL_PIXELFORMAT_RGB888, {200, 100, 255, 180}},
                         Case{SDL_PIXELFORMAT_ARGB8888, {90, 255, 30, 255}}}) {
        SCOPED_TRACE(::testing::Message()
                     << SDL_GetPixelFormatName(c.format) << ", tint " << int(c.tint.r) << " " << int(c.tint.g)
                     << " " << int(c.tint.b) << " " << int(c.tint.a));
        // The extra 4 in each direction leaves a border of 2 pixels around the picture: 11 by 6
        // for a picture of 7 by 2.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 4, 6, 32, c.format);
        ASSERT_TRUE(surface);
        const Uint8 under[4] = {60, 200, 120, 160};
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, under[0], under[1], under[2], under[3]));
        platform::TurnedPicture picture;
        picture.bitmap = &bitmap;
        picture.source = {0, 0, kWidth, 2};
        picture.place = {0, 0, kWidth, 2};
        picture.tint = c.tint;
        ASSERT_TRUE(platform::DrawTurned(*surface, picture, {2, 2}, {0, 0, surface->w, surface->h}));
        // A format without an alpha mask has nowhere to store the result's alpha, so only the
        // colours are checked there.
        const bool keepsAlpha = surface->format->Amask != 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* t = bitmap.Pixel(x, y);
                // Texel alpha 128 under tint alpha 180 gives a = 128 * 180 / 255 / 255, about
                // 0.354. Red 30 with tint red 200 over 60 should then come to 23.5 * 0.354 + 60 *
                // 0.646, about 47.1.
                const double a = t[3] * (c.tint.a / 255.0) / 255.0;
                const double tint[3] = {c.tint.r / 255.0, c.tint.g / 255.0, c.tint.b / 255.0};
                Uint8 got[4];
                // The pitch is in bytes and may include padding, so the row is found from it,
                // divided by 4 for 32-bit pixels, and not from the width.
                const auto* row = static_cast<const Uint32*>(surface->pixels) + (y + 2) * surface->pitch / 4;
                const Uint32 pixel = row[x + 2];
                SDL_GetRGBA(pixel, surface->format, &got[0], &got[1], &got[2], &got[3]);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(got[k], t[k] * tint[k] * a + under[k] * (1 - a), 1.01)
                        << "texel " << x << ", " << y << " channel " << k;
                }
                if (keepsAlpha) {
                    EXPECT_NEAR(got[3], 255 * a + under[3] * (1 - a), 1.01) << "texel " << x << ", " << y;
                }
            }
        // Outside the picture the target is as it was.
        Uint8 r, g, b;
        // Pixel (1, 1) touches the picture's corner at (2, 2) diagonally, so a picture drawn one
        // pixel too far up and left would be caught.
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[1 * surface->pitch / 4 + 1], surface->format,
                   &r, &g, &b);
        EXPECT_EQ(r, under[0]);
        EXPECT_EQ(b, under[2]);
        SDL_FreeSurface(surface);
    }
}

} // namespace
