#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "platform/raster/SpriteTextureCache.h"

namespace {

std::shared_ptr<engine::Sprite> Square() {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->bitmap = std::make_shared<engine::Bitmap>(4, 4);
    return sprite;
}

// A tint left undrawn goes after its keeping time; one drawn every frame stays, the picture as it
// is stays while its sprite lives, and a sprite gone takes its uploads with it.
TEST(SpriteTextureCacheTest, UndrawnTintsAndGoneSpritesAreDroppedOnTheSweeps) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        platform::SpriteTextureCache cache(renderer);
        auto kept = Square(), dropped = Square();
        const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        ASSERT_TRUE(cache.Get(kept, red));
        ASSERT_TRUE(cache.Get(dropped, blue));
        ASSERT_TRUE(cache.Get(dropped));
        cache.Sweep();
        EXPECT_EQ(cache.Textures(), 3u);
        const auto keep = platform::SpriteTextureCache::kKeepDraws;
        for (std::uint64_t draw = 1; draw < keep; ++draw) {
            cache.Get(kept, red);
            cache.Sweep();
        }
        EXPECT_EQ(cache.Textures(), 3u) << "within its keeping time";
        for (std::uint64_t draw = 0; draw < 2; ++draw) {
            cache.Get(kept, red);
            cache.Sweep();
        }
        EXPECT_EQ(cache.Textures(), 2u) << "the undrawn blue tint is gone, red and the plain picture stay";
        dropped.reset();
        cache.Sweep();
        EXPECT_EQ(cache.Size(), 1u) << "a sprite gone takes its uploads with it";
        EXPECT_EQ(cache.Textures(), 1u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
