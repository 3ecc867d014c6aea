#include "platform/raster/SpriteTextureCache.h"

#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace platform {
namespace {

// Converted once to the renderer's own pixel order, so drawing needs no conversion per pixel.
SDL_Texture* Upload(SDL_Renderer* renderer, const engine::Bitmap& bitmap) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             bitmap.width, bitmap.height);
    if (!texture) return nullptr;
    const int pitch = bitmap.width * 4;
    std::vector<std::uint8_t> argb(bitmap.rgba.size());
    if (SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_RGBA32, bitmap.rgba.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0 ||
        SDL_UpdateTexture(texture, nullptr, argb.data(), pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures are drawn a little larger or smaller than their bitmaps (a tile's resting scale, a
    // zooming camera, a pressed button): blending neighbouring texels keeps their anti-aliased
    // edges smooth, where the nearest texel would cut a diagonal into steps.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace

SDL_Texture* SpriteTextureCache::Get(const engine::SpriteRef& sprite) {
    const engine::Bitmap* bitmap = sprite->bitmap.get();
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return nullptr;
    Entry& entry = entries_[sprite->id];
    if (entry.bitmap == bitmap) return entry.texture; // a failed upload is not retried each frame
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = {sprite, bitmap, Upload(renderer_, *bitmap)};
    if (!entry.texture)
        engine::Log::Warning("Render: cannot upload sprite '" + sprite->name + "': " + SDL_GetError());
    return entry.texture;
}

void SpriteTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteTextureCache::Clear() {
    for (auto& [id, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

} // namespace platform
