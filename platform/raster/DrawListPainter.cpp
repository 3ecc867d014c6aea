#include "platform/raster/DrawListPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/SpriteTextureCache.h"
#include "platform/raster/TextRunCache.h"

namespace platform {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(engine::Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// An upright run at its natural size lands on whole pixels, so its glyphs stay crisp.
engine::Affine SnapUnscaled(engine::Affine m) {
    if (m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0) m.tx = std::round(m.tx), m.ty = std::round(m.ty);
    return m;
}

} // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(std::make_unique<SpriteTextureCache>(renderer)),
      texts_(std::make_unique<TextRunCache>(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

DrawListPainter::~DrawListPainter() = default;

void DrawListPainter::Paint(const engine::DrawList& list) {
    for (const engine::DrawCommand& command : list.commands) {
        if (auto* clear = std::get_if<engine::ClearCommand>(&command)) {
            const SDL_Color c = ToSdl(clear->color);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255); // the screen itself is opaque
            SDL_RenderClear(renderer_);
        } else if (auto* quad = std::get_if<engine::QuadCommand>(&command)) {
            DrawQuad(*quad);
        } else if (auto* text = std::get_if<engine::TextCommand>(&command)) {
            DrawText(*text);
        }
    }
    SDL_RenderFlush(renderer_);
    sprites_->Sweep();
    texts_->Sweep();
}

void DrawListPainter::Submit(SDL_Texture* texture, engine::Color tint) {
    const SDL_Color color = ToSdl(tint);
    vertices_.clear();
    for (const engine::MeshVertex& v : mesh_)
        vertices_.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
}

void DrawListPainter::DrawQuad(const engine::QuadCommand& quad) {
    SDL_Texture* texture = nullptr;
    if (quad.sprite) {
        texture = sprites_->Get(quad.sprite);
        if (!texture) return; // a sprite that failed to upload is left out, not drawn as a block
    }
    mesh_.clear();
    engine::AppendQuadMesh(quad, mesh_);
    Submit(texture, quad.color);
}

void DrawListPainter::DrawText(const engine::TextCommand& text) {
    const TextRun run = texts_->Get(text);
    if (!run.texture) return;
    const float w = static_cast<float>(run.width), h = static_cast<float>(run.height);
    const float x = text.alignment == engine::TextAlign::Left    ? 0
                    : text.alignment == engine::TextAlign::Right ? text.boxSize.x - w
                                                                 : std::round((text.boxSize.x - w) / 2);
    const float y = std::round((text.boxSize.y - h) / 2);
    const engine::Affine m = SnapUnscaled(text.toScreen);
    const engine::Vec2 p[4] = {m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x + w, y + h}),
                               m.Apply({x, y + h})};
    const engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh_.clear();
    for (int i : {0, 1, 2, 0, 2, 3})
        mesh_.push_back({p[i], uv[i]});
    Submit(run.texture, text.color);
}

std::size_t DrawListPainter::CachedSprites() const {
    return sprites_->Size();
}
std::size_t DrawListPainter::CachedTexts() const {
    return texts_->Size();
}

} // namespace platform
