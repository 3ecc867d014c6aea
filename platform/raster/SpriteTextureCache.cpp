/*
 * Hands out SDL textures of sprite bitmaps with the tint multiplied in. Get() finds the entry by
 * sprite id and a slot by packed tint, uploading on a miss, and stamps the slot with the draw
 * counter that Sweep() compares and then advances. The cache owns the textures: a later Get() for
 * the same sprite, Sweep() or Clear() may destroy one, so callers should not keep the pointer past
 * its draw. The renderer must outlive the cache, whose destructor still destroys textures.
 */
#include "platform/raster/SpriteTextureCache.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace platform {
namespace {

// Red lands in the top byte and alpha in the lowest: {255, 128, 0, 255} gives 0xff8000ff.
std::uint32_t Pack(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

constexpr std::uint32_t kWhite = 0xffffffff;

// Multiplies two 0..255 channels, rounding to nearest: 200 by 128 gives 25727 / 255 = 100. By 255
// returns v unchanged.
std::uint32_t Scale(std::uint32_t v, std::uint32_t by) {
    return (v * by + 127) / 255;
}

// Tinted and converted once to the renderer's own pixel order, so drawing it needs neither per
// pixel.
SDL_Texture* Upload(SDL_Renderer* renderer, const engine::Bitmap& bitmap, SDL_Color tint) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             bitmap.width, bitmap.height);
    if (!texture) return nullptr;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    const std::uint8_t* p = bitmap.rgba.data();
    for (std::uint32_t& out : argb) {
        out = Scale(p[3], tint.a) << 24 | Scale(p[0], tint.r) << 16 | Scale(p[1], tint.g) << 8 | Scale(p[2], tint.b);
        p += 4;
    }
    // The pitch is in bytes, four to a pixel.
    if (SDL_UpdateTexture(texture, nullptr, argb.data(), bitmap.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures are drawn a little larger or smaller than their bitmaps (a zooming camera, a
    // pressed button, a turning tile): blending neighbouring texels keeps their anti-aliased
    // edges smooth, where the nearest texel would cut a diagonal into steps.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace

SDL_Texture* SpriteTextureCache::Get(const engine::SpriteRef& sprite, SDL_Color tint) {
    const engine::Bitmap* bitmap = sprite->bitmap.get();
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return nullptr;
    Entry& entry = entries_[sprite->id];
    // A new entry holds a null bitmap, so it takes this path too and gets its sprite reference
    // here.
    if (entry.bitmap != bitmap) {
        Release(entry);
        entry.sprite = sprite;
        entry.bitmap = bitmap;
    }
    const std::uint32_t key = Pack(tint);
    // An unused slot has tint 0, the key of {0, 0, 0, 0}; testing `made` keeps it from matching.
    auto slot = std::find_if(entry.tints.begin(), entry.tints.end(),
                             [&](const Tinted& t) { return t.made && t.tint == key; });
    if (slot == entry.tints.end()) {
        // An empty place, or the tint drawn longest ago.
        slot = std::min_element(entry.tints.begin(), entry.tints.end(), [](const Tinted& a, const Tinted& b) {
            // Empty slots count as 0 and draws start at 1, so an empty one goes first; of slots
            // last used at 7 and 9, the 7 is replaced.
            return (a.made ? a.lastUsed : 0) < (b.made ? b.lastUsed : 0);
        });
        if (slot->texture) SDL_DestroyTexture(slot->texture);
        *slot = {key, Upload(renderer_, *bitmap, tint), 0, true};
        if (!slot->texture)
            engine::Log::Warning("Render: cannot upload sprite '" + sprite->name + "': " + SDL_GetError());
    }
    slot->lastUsed = draw_;
    return slot->texture;
}

void SpriteTextureCache::Release(Entry& entry) {
    for (Tinted& t : entry.tints) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t = {};
    }
}

void SpriteTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        const bool gone = entry.sprite.expired();
        bool any = false;
        for (Tinted& t : entry.tints) {
            // With a limit of 120, a tint last used in draw 1 survives the sweep of draw 121 and
            // goes in that of 122.
            if (t.made && (gone || (t.tint != kWhite && draw_ - t.lastUsed > kKeepDraws))) {
                if (t.texture) SDL_DestroyTexture(t.texture);
                t = {};
            }
            any |= t.made;
        }
        if (any)
            ++it;
        else
            it = entries_.erase(it);
    }
    // Advanced last, so whatever this draw used had age 0 above.
    ++draw_;
}

void SpriteTextureCache::Clear() {
    for (auto& [id, entry] : entries_)
        Release(entry);
    entries_.clear();
}

std::size_t SpriteTextureCache::Textures() const {
    std::size_t n = 0;
    for (const auto& [id, entry] : entries_)
        n += static_cast<std::size_t>(std::count_if(entry.tints.begin(), entry.tints.end(), [](const Tinted& t) { return t.made; }));
    return n;
}

} // namespace platform
