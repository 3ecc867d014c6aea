#include "platform/raster/OffscreenRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/QuadMesh.h"
#include "engine/services/Log.h"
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

struct OffscreenRaster::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteTextureCache> sprites;
    std::unique_ptr<TextRunCache> texts;
    std::vector<engine::MeshVertex> mesh;
    std::vector<SDL_Vertex> vertices;

    ~Impl() { Release(); }

    void Release() {
        sprites.reset(); // textures go before their renderer, the renderer before its surface
        texts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    bool EnsureSize(int width, int height) {
        if (surface && surface->w == width && surface->h == height) return true;
        Release();
        // The software renderer needs neither SDL_Init nor a video driver; the hint only steers a
        // renderer made for a window, at the lowest priority so a backend's own choice wins.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            engine::Log::Error(std::string("Render: cannot make a ") + std::to_string(width) + "x" +
                               std::to_string(height) + " image: " + SDL_GetError());
            Release();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        sprites = std::make_unique<SpriteTextureCache>(renderer);
        texts = std::make_unique<TextRunCache>(renderer);
        return true;
    }

    void Submit(SDL_Texture* texture, engine::Color tint) {
        const SDL_Color color = ToSdl(tint);
        vertices.clear();
        for (const engine::MeshVertex& v : mesh)
            vertices.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
        if (!vertices.empty())
            SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                               0);
    }

    void DrawQuad(const engine::QuadCommand& quad) {
        SDL_Texture* texture = nullptr;
        if (quad.sprite) {
            texture = sprites->Get(quad.sprite);
            if (!texture) return; // a sprite that failed to upload is left out, not drawn as a block
        }
        mesh.clear();
        engine::AppendQuadMesh(quad, mesh);
        Submit(texture, quad.color);
    }

    void DrawText(const engine::TextCommand& text) {
        const TextRun run = texts->Get(text);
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
        mesh.clear();
        for (int i : {0, 1, 2, 0, 2, 3})
            mesh.push_back({p[i], uv[i]});
        Submit(run.texture, text.color);
    }
};

OffscreenRaster::OffscreenRaster() : impl_(std::make_unique<Impl>()) {}
OffscreenRaster::~OffscreenRaster() = default;

bool OffscreenRaster::Draw(const engine::DrawList& list) {
    const int width = static_cast<int>(std::lround(list.screenSize.x));
    const int height = static_cast<int>(std::lround(list.screenSize.y));
    if (width < 1 || height < 1) {
        engine::Log::Warning("Render: nothing to draw on a screen of " + std::to_string(width) + "x" +
                             std::to_string(height) + " pixels");
        return false;
    }
    if (!impl_->EnsureSize(width, height)) return false;
    SDL_Renderer* renderer = impl_->renderer;
    for (const engine::DrawCommand& command : list.commands) {
        if (auto* clear = std::get_if<engine::ClearCommand>(&command)) {
            const SDL_Color c = ToSdl(clear->color);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255); // the screen itself is opaque
            SDL_RenderClear(renderer);
        } else if (auto* quad = std::get_if<engine::QuadCommand>(&command)) {
            impl_->DrawQuad(*quad);
        } else if (auto* text = std::get_if<engine::TextCommand>(&command)) {
            impl_->DrawText(*text);
        }
    }
    SDL_RenderFlush(renderer);
    impl_->sprites->Sweep();
    impl_->texts->Sweep();
    return true;
}

engine::Bitmap OffscreenRaster::ReadPixels() const {
    if (!impl_->renderer) return {};
    engine::Bitmap bitmap(impl_->surface->w, impl_->surface->h);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.rgba.data(),
                             bitmap.width * 4) != 0) {
        engine::Log::Error(std::string("Render: cannot read the image back: ") + SDL_GetError());
        return {};
    }
    return bitmap;
}

bool OffscreenRaster::SavePng(const std::string& path) const {
    if (!impl_->renderer) {
        engine::Log::Warning("Render: no picture to save to " + path);
        return false;
    }
    SDL_RenderFlush(impl_->renderer);
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        engine::Log::Error("Render: cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::size_t OffscreenRaster::CachedSprites() const {
    return impl_->sprites ? impl_->sprites->Size() : 0;
}
std::size_t OffscreenRaster::CachedTexts() const {
    return impl_->texts ? impl_->texts->Size() : 0;
}

} // namespace platform
