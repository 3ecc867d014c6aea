// The painter the offscreen image and the desktop window share: it draws into the renderer's
// viewport, and its clear fills the whole target, bands outside the viewport included.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/DrawList.h"
#include "platform/raster/DrawListPainter.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

TEST(DrawListPainterTest, DrawsInsideTheViewportAndClearsTheWholeTarget) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 60, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        platform::DrawListPainter painter(renderer);
        // A 34 x 60 view in the middle of a 100 x 60 target, as a wide window has.
        const SDL_Rect view{33, 0, 34, 60};
        SDL_RenderSetViewport(renderer, &view);
        engine::DrawList list;
        list.screenSize = {34, 60};
        list.commands.emplace_back(engine::ClearCommand{engine::Color{0, 0, 1, 1}});
        engine::QuadCommand quad; // a red block over the view's top-left 10 x 10, and beyond its left
        quad.rect = {-20, 0, 30, 10};
        quad.color = {1, 0, 0, 1};
        list.commands.emplace_back(quad);
        painter.Paint(list);
    }
    SDL_RenderFlush(renderer);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), (Rgb{0, 0, 255})); // the band got the clear colour
    EXPECT_EQ(at(99, 59), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(35, 5), (Rgb{255, 0, 0})); // the quad, moved into the view
    EXPECT_EQ(at(45, 5), (Rgb{0, 0, 255})); // the quad ends at x 10 of the view
    EXPECT_EQ(at(30, 5), (Rgb{0, 0, 255})); // and is cut at the view's edge, not drawn on the band
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A picture drawn larger or smaller than its bitmap keeps the exact coverage of its edges: a
// diagonal edge at every scale reads back as the same smooth ramp along its whole length, not as
// the staircase of copying the nearest bitmap pixel.
TEST(DrawListPainterTest, ScaledPicturesKeepTheCoverageOfTheirDiagonalEdges) {
    // A half plane below a line through the bitmap, the coverage of each pixel in its alpha.
    struct Edge {
        float angleDegrees;
        float scale;
    };
    for (const Edge edge : {Edge{45, 0.7f}, Edge{30, 0.55f}, Edge{60, 0.85f}, Edge{45, 1.1f}, Edge{45, 1}}) {
        SCOPED_TRACE(::testing::Message() << edge.angleDegrees << " degrees at scale " << edge.scale);
        constexpr int kSize = 120;
        const float a = edge.angleDegrees * 3.14159265f / 180;
        const float nx = -std::sin(a), ny = std::cos(a); // the edge's normal, pointing out of the shape
        auto bitmap = std::make_shared<engine::Bitmap>(kSize, kSize);
        auto distance = [&](float x, float y, float size) { // bitmap-space distance, outside positive
            return ((x - size / 2) * nx + (y - size / 2) * ny);
        };
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                std::uint8_t* p = bitmap->Pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, kSize);
                p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255));
            }
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->bitmap = bitmap;
        const int drawn = static_cast<int>(std::lround(kSize * edge.scale));

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, drawn, drawn, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        {
            platform::DrawListPainter painter(renderer);
            engine::DrawList list;
            list.screenSize = {static_cast<float>(drawn), static_cast<float>(drawn)};
            list.commands.emplace_back(engine::ClearCommand{engine::Color{0, 0, 0, 1}});
            engine::QuadCommand quad;
            quad.sprite = sprite;
            quad.rect = {0, 0, static_cast<float>(drawn), static_cast<float>(drawn)};
            quad.toScreen = engine::ScreenFromEngine(static_cast<float>(drawn));
            list.commands.emplace_back(quad);
            painter.Paint(list);
        }
        SDL_RenderFlush(renderer);
        // Along the edge, away from the picture's own border, every pixel's grey is the share of it
        // the shape covers, to within what a bilinear sample of a one-pixel ramp can be off by.
        float worst = 0;
        int measured = 0;
        for (int y = drawn / 5; y < drawn - drawn / 5; ++y)
            for (int x = drawn / 5; x < drawn - drawn / 5; ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                         static_cast<float>(drawn));
                if (std::abs(d) > 1.5f) continue;
                const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                const float want = std::clamp(0.5f - d, 0.0f, 1.0f);
                worst = std::max(worst, std::abs(static_cast<float>(p[0]) / 255 - want));
                ++measured;
            }
        EXPECT_GT(measured, drawn);
        EXPECT_LT(worst, 0.2f);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

} // namespace

// Painting by changes: a still frame paints nothing, a moved block repaints where it was and where
// it is (and not the block that stayed), and a sprite given a new bitmap in place is repainted.
TEST(DrawListPainterTest, PaintsOnlyWhatChangedSinceTheLastFrame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    auto at = [&](int x, int y) {
        SDL_RenderFlush(renderer);
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        auto bitmap = std::make_shared<engine::Bitmap>(10, 10);
        for (int i = 0; i < 100; ++i) {
            std::uint8_t* p = &bitmap->rgba[static_cast<std::size_t>(i) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
        return bitmap;
    };
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->bitmap = solid(0, 255, 0);
    auto frame = [&](float movingX) {
        engine::DrawList list;
        list.screenSize = {200, 100};
        list.commands.emplace_back(engine::ClearCommand{engine::Color{0, 0, 1, 1}});
        engine::QuadCommand moving; // a red block, 10 x 10, its top-left at (movingX, 10)
        moving.rect = {movingX, -20, 10, 10};
        moving.toScreen = engine::ScreenFromEngine(0);
        moving.color = {1, 0, 0, 1};
        list.commands.emplace_back(moving);
        engine::QuadCommand still = moving; // the sprite, still, at (150, 50)
        still.sprite = sprite;
        still.rect = {150, -60, 10, 10};
        still.color = {1, 1, 1, 1};
        list.commands.emplace_back(still);
        return list;
    };
    auto covers = [](const std::vector<engine::PixelRect>& regions, int x, int y) {
        return std::any_of(regions.begin(), regions.end(),
                           [&](const engine::PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
    };
    {
        platform::DrawListPainter painter(renderer);
        EXPECT_EQ(painter.PaintChanges(frame(10)), (std::vector<engine::PixelRect>{{0, 0, 200, 100}}));
        EXPECT_TRUE(painter.PaintChanges(frame(10)).empty());

        const auto moved = painter.PaintChanges(frame(60));
        EXPECT_TRUE(covers(moved, 15, 15) && covers(moved, 65, 15));
        EXPECT_FALSE(covers(moved, 155, 55));
        EXPECT_EQ(at(15, 15), (Rgb{0, 0, 255})); // where it was: the background again
        EXPECT_EQ(at(65, 15), (Rgb{255, 0, 0}));
        EXPECT_EQ(at(155, 55), (Rgb{0, 255, 0}));

        sprite->bitmap = solid(255, 255, 0);
        const auto swapped = painter.PaintChanges(frame(60));
        EXPECT_TRUE(covers(swapped, 155, 55));
        EXPECT_EQ(at(155, 55), (Rgb{255, 255, 0}));

        painter.Forget();
        EXPECT_EQ(painter.PaintChanges(frame(60)), (std::vector<engine::PixelRect>{{0, 0, 200, 100}}));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A picture lost whole (a new window size) is painted again in bands of rows, and each band uploads
// only the pictures it paints: a frame that starts the bands does not upload the whole screen's.
TEST(DrawListPainterTest, APictureLostWholeUploadsEachBandsPicturesWithItsBand) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    engine::DrawList list;
    list.screenSize = {200, 100};
    list.commands.emplace_back(engine::ClearCommand{engine::Color{0, 0, 1, 1}});
    for (float top : {10.0f, 45.0f, 80.0f}) { // a picture of its own in each third of the rows
        auto bitmap = std::make_shared<engine::Bitmap>(10, 10);
        std::fill(bitmap->rgba.begin(), bitmap->rgba.end(), std::uint8_t{255});
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->bitmap = bitmap;
        engine::QuadCommand quad;
        quad.sprite = sprite;
        quad.rect = {20 + top, -top - 10, 10, 10};
        quad.toScreen = engine::ScreenFromEngine(0);
        quad.color = {1, 1, 1, 1};
        list.commands.emplace_back(quad);
    }
    {
        platform::DrawListPainter painter(renderer);
        painter.PaintLostInBands(200 * 30); // 30 rows a call
        painter.PaintChanges(list);
        EXPECT_TRUE(painter.Unfinished());
        EXPECT_EQ(painter.CachedSprites(), 1u) << "the first band's picture only";
        int calls = 1;
        while (painter.Unfinished() && calls < 10) {
            painter.PaintChanges(list);
            ++calls;
        }
        EXPECT_EQ(calls, 4);
        EXPECT_EQ(painter.CachedSprites(), 3u);
        SDL_RenderFlush(renderer);
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + 85 * surface->pitch + 105 * 4;
        EXPECT_EQ((Rgb{p[0], p[1], p[2]}), (Rgb{255, 255, 255})) << "the last band's picture is painted";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A picture turned by any angle, mirrored or not, and tinted, lands where its map puts it: a
// marked corner of the bitmap is found around the point the map sends that corner's middle to.
TEST(DrawListPainterTest, TurnedPicturesLandWhereTheirMapPutsThem) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    // White, its top-left 10 x 10 (in bitmap rows, from the top) opaque and the rest faint.
    auto bitmap = std::make_shared<engine::Bitmap>(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = bitmap->Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = x < 10 && y < 10 ? 255 : 0;
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->bitmap = bitmap;
    struct Case {
        float degrees;
        bool mirrored;
    };
    for (const Case c : {Case{30, false}, Case{-60, false}, Case{150, false}, Case{30, true}, Case{200, true}}) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees" << (c.mirrored ? ", mirrored" : ""));
        engine::QuadCommand quad;
        quad.sprite = sprite;
        quad.rect = {-20, -20, 40, 40}; // local space, y up: the bitmap's top row at y 20
        quad.color = {1, 0, 0, 1};
        const engine::Affine toScreen = engine::Affine::Translate({60, 60}) * engine::Affine::RotateDegrees(c.degrees) *
                                        engine::Affine::Scale({1, c.mirrored ? 1.0f : -1.0f});
        quad.toScreen = toScreen;
        engine::DrawList list;
        list.screenSize = {120, 120};
        list.commands.emplace_back(engine::ClearCommand{engine::Color{0, 0, 0, 1}});
        list.commands.emplace_back(quad);
        // Through SDL's turned copy, and drawn into the surface by the painter itself.
        for (const bool direct : {false, true}) {
            SCOPED_TRACE(direct ? "into the surface" : "by SDL");
            platform::DrawListPainter painter(renderer);
            if (direct) painter.SetTarget(surface);
            painter.Paint(list);
            SDL_RenderFlush(renderer);
            double sx = 0, sy = 0, n = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) {
                    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                    if (p[0] > 128 && p[1] < 64) sx += x + 0.5, sy += y + 0.5, ++n;
                }
            ASSERT_GT(n, 60);
            // The marked corner's middle: 5 pixels in from the left and from the top row.
            const engine::Vec2 expected = toScreen.Apply({-15, 15});
            EXPECT_NEAR(sx / n, expected.x, 1.5);
            EXPECT_NEAR(sy / n, expected.y, 1.5);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Drawn into the surface, a turned picture gives each pixel by its place alone: painted in
// strips through a clip, in a view moved off the surface's corner, it is the picture painted whole.
TEST(DrawListPainterTest, ATurnedPictureCutByClipsIsThePictureWhole) {
    auto bitmap = std::make_shared<engine::Bitmap>(23, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            std::uint8_t* p = bitmap->Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 11), p[1] = static_cast<std::uint8_t>(y * 15), p[2] = 90;
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 120);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->bitmap = bitmap;
    engine::QuadCommand quad;
    quad.sprite = sprite;
    quad.rect = {-15, -11, 30, 22};
    quad.color = {1, 0.8f, 0.6f, 0.9f};
    quad.toScreen = engine::Affine::Translate({31, 29}) * engine::Affine::RotateDegrees(37) * engine::Affine::Scale({1, -1});
    auto paint = [&](int strip) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 70, 64, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        std::vector<std::uint32_t> pixels;
        if (!surface || !renderer) return pixels;
        {
            platform::DrawListPainter painter(renderer);
            painter.SetTarget(surface);
            const SDL_Rect view{5, 3, 60, 58};
            SDL_RenderSetViewport(renderer, &view);
            SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
            SDL_RenderClear(renderer);
            engine::DrawList list;
            list.screenSize = {60, 58};
            list.commands.emplace_back(quad);
            for (int y = 0; y < 58; y += strip) {
                const SDL_Rect clip{0, y, 60, std::min(strip, 58 - y)};
                SDL_RenderSetClipRect(renderer, &clip);
                painter.Paint(list);
            }
            SDL_RenderFlush(renderer);
        }
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 70; ++x)
                pixels.push_back(*reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) +
                                                                         y * surface->pitch + x * 4));
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return pixels;
    };
    const std::vector<std::uint32_t> whole = paint(58);
    ASSERT_FALSE(whole.empty());
    EXPECT_NE(std::count(whole.begin(), whole.end(), whole.front()), static_cast<long>(whole.size())) << "it drew";
    EXPECT_EQ(whole.front() & 0xffffff, 0x14283cu) << "the clear outside the view is left alone";
    for (const int strip : {1, 5, 13})
        EXPECT_EQ(paint(strip), whole) << "strips of " << strip;
}
