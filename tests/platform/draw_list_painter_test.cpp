// The painter the offscreen image and the desktop window share: it draws into the renderer's
// viewport, and its clear fills the whole target, bands outside the viewport included.
#include <SDL.h>

#include <gtest/gtest.h>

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

} // namespace
