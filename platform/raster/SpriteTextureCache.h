// Sprite bitmaps uploaded to one SDL renderer, once each, keyed by the sprite's id. An upload
// lives while its sprite does; Sweep() drops the ones whose sprites are gone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace platform {

class SpriteTextureCache {
public:
    explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextureCache() { Clear(); }
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The sprite's texture, uploaded on first use; nullptr (with a log line) when SDL refuses.
    SDL_Texture* Get(const engine::SpriteRef& sprite);
    void Sweep();
    void Clear();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::Sprite> sprite;
        const engine::Bitmap* bitmap = nullptr; // re-upload if the sprite's bitmap was swapped
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

} // namespace platform
