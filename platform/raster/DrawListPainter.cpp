#include "platform/raster/DrawListPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

// A mesh of two triangles covering an upright rectangle, with the texture mapped straight onto it:
// the software renderer copies such a rectangle many times faster than it fills triangles.
struct UprightQuad {
    SDL_FRect dst;
    engine::Vec2 uvMin, uvMax;
};

std::optional<UprightQuad> AsUprightQuad(const std::vector<engine::MeshVertex>& mesh) {
    if (mesh.size() != 6) return std::nullopt;
    float x0 = mesh[0].position.x, x1 = x0, y0 = mesh[0].position.y, y1 = y0;
    for (const auto& v : mesh) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return std::nullopt;
    std::optional<engine::Vec2> uvAtMin, uvAtMax;
    for (const auto& v : mesh) {
        const bool left = v.position.x == x0, right = v.position.x == x1;
        const bool top = v.position.y == y0, bottom = v.position.y == y1;
        if (!(left || right) || !(top || bottom)) return std::nullopt; // not on a corner: turned
        if (left && top) uvAtMin = v.uv;
        if (right && bottom) uvAtMax = v.uv;
    }
    if (!uvAtMin || !uvAtMax || uvAtMin->x >= uvAtMax->x || uvAtMin->y >= uvAtMax->y) return std::nullopt;
    // Every corner must carry the texture coordinate an upright copy would give it.
    for (const auto& v : mesh) {
        const float u = v.position.x == x0 ? uvAtMin->x : uvAtMax->x;
        const float w = v.position.y == y0 ? uvAtMin->y : uvAtMax->y;
        if (std::abs(v.uv.x - u) > 1e-6f || std::abs(v.uv.y - w) > 1e-6f) return std::nullopt;
    }
    return UprightQuad{{x0, y0, x1 - x0, y1 - y0}, *uvAtMin, *uvAtMax};
}

} // namespace

void DrawListPainter::Submit(SDL_Texture* texture, engine::Color tint) {
    const SDL_Color color = ToSdl(tint);
    if (texture) {
        if (const auto quad = AsUprightQuad(mesh_)) {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            const SDL_Rect src{
                static_cast<int>(std::lround(quad->uvMin.x * static_cast<float>(tw))),
                static_cast<int>(std::lround(quad->uvMin.y * static_cast<float>(th))),
                static_cast<int>(std::lround((quad->uvMax.x - quad->uvMin.x) * static_cast<float>(tw))),
                static_cast<int>(std::lround((quad->uvMax.y - quad->uvMin.y) * static_cast<float>(th)))};
            // The software renderer truncates the destination's corner and its size apart, which
            // takes up to two pixels off the right and bottom ends; both edges are rounded here instead.
            const float left = std::round(quad->dst.x), top = std::round(quad->dst.y);
            const SDL_FRect dst{left, top, std::round(quad->dst.x + quad->dst.w) - left,
                                std::round(quad->dst.y + quad->dst.h) - top};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                return;
            }
        }
    }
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
    mesh_.clear();
    engine::AppendTextMesh(text, run.width, run.height, mesh_);
    Submit(run.texture, text.color);
}

std::size_t DrawListPainter::CachedSprites() const {
    return sprites_->Size();
}
std::size_t DrawListPainter::CachedTexts() const {
    return texts_->Size();
}

} // namespace platform
