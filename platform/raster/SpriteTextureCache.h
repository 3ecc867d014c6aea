// Sprite bitmaps uploaded to one SDL renderer, keyed by the sprite's id and the tint they are
// drawn in. A small picture is uploaded with its tint already applied: the software renderer
// copies a texture as it is several times faster than one it must tint pixel by pixel, and the
// tiles, the lines of the board, are always tinted; tinting a small copy costs less than one
// tinted draw, so a colour that changes every frame costs no more than before. A large picture
// (a cover, a panel) is tinted as it is drawn: a copy of it for every step of a fade would cost
// more than it saves. The picture as it is lives while its sprite does, a tint while it is in
// use; Sweep() drops the rest.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace platform {

class SpriteTextureCache {
public:
    // Tints kept for one sprite: the two a board shows at once (its tiles' colour and a closed
    // shape's); a colour that animates makes a new one each frame in the place of the one drawn
    // longest ago.
    static constexpr std::size_t kTintsPerSprite = 2;
    // A tint (not the picture as it is) not drawn for this many draws is dropped, and made again
    // if it comes back.
    static constexpr std::uint64_t kKeepDraws = 120;

    // Pixels of the largest picture uploaded in its tints.
    static constexpr long kLargestTinted = 256 * 256;
    // Whether the sprite is uploaded in the tints it is drawn in.
    static bool TintsUploaded(const engine::Sprite& sprite) {
        return sprite.bitmap && static_cast<long>(sprite.bitmap->width) * sprite.bitmap->height <= kLargestTinted;
    }

    explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextureCache() { Clear(); }
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The sprite's texture in `tint` (straight RGBA; white is the picture as it is), made on
    // first use; nullptr (with a log line) when SDL refuses. Draw it without a colour of its own.
    SDL_Texture* Get(const engine::SpriteRef& sprite, SDL_Color tint = {255, 255, 255, 255});
    // Ends a draw.
    void Sweep();
    void Clear();
    // Sprites with at least one upload, and uploads in all.
    std::size_t Size() const { return entries_.size(); }
    std::size_t Textures() const;

private:
    struct Tinted {
        std::uint32_t tint = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        bool made = false; // a failed upload is not retried each frame
    };
    struct Entry {
        std::weak_ptr<const engine::Sprite> sprite;
        const engine::Bitmap* bitmap = nullptr; // all made again if the sprite's bitmap was swapped
        std::array<Tinted, kTintsPerSprite> tints;
    };
    void Release(Entry& entry);

    SDL_Renderer* renderer_;
    std::uint64_t draw_ = 1;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

} // namespace platform
