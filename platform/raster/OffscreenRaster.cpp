/*
 * Draws lists into a memory surface through SDL's software renderer, with no window. Both drawing
 * calls first go through Prepare(), which checks the size and makes or keeps the surface, renderer
 * and painter; the painter then does the drawing. The three live and die together, so a change of
 * size also drops the cached textures and the remembered list. Reading back and saving work on
 * whatever the surface holds at that time.
 */
#include "platform/raster/OffscreenRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/services/Log.h"
#include "platform/raster/DrawListPainter.h"

namespace platform {

struct OffscreenRaster::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListPainter> painter;
    long long bandPixels = 0;

    ~Impl() { Release(); }

    void Release() {
        painter.reset(); // textures go before their renderer, the renderer before its surface
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        // Nulling lets Release() run again from the destructor, and lets the readers below see
        // that there is no picture.
        renderer = nullptr;
        surface = nullptr;
    }

    bool EnsureSize(int width, int height) {
        // Keeping the same painter is what lets DrawChanges() compare with the previous list; a
        // new one has nothing to compare with and starts from a lost picture.
        if (surface && surface->w == width && surface->h == height) return true;
        Release();
        // The software renderer needs neither SDL_Init nor a video driver; the hint only steers a
        // renderer made for a window, at the lowest priority so a backend's own choice wins.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        // Catches both failures, since the renderer stays null when the surface could not be made.
        if (!renderer) {
            engine::Log::Error(std::string("Render: cannot make a ") + std::to_string(width) + "x" +
                               std::to_string(height) + " image: " + SDL_GetError());
            Release();
            return false;
        }
        painter = std::make_unique<DrawListPainter>(renderer);
        painter->SetTarget(surface);
        painter->PaintLostInBands(bandPixels);
        return true;
    }
};

OffscreenRaster::OffscreenRaster() : impl_(std::make_unique<Impl>()) {}
OffscreenRaster::~OffscreenRaster() = default;

bool OffscreenRaster::Draw(const engine::DrawList& list) {
    if (!Prepare(list)) return false;
    impl_->painter->Paint(list);
    return true;
}

void OffscreenRaster::PaintLostInBands(long long pixels) {
    // Kept here as well as in the painter, so it can be set before the first draw and carries over
    // to the painter made for a new size.
    impl_->bandPixels = pixels;
    if (impl_->painter) impl_->painter->PaintLostInBands(pixels);
}

bool OffscreenRaster::Unfinished() const {
    return impl_->painter && impl_->painter->Unfinished();
}

std::optional<std::vector<engine::PixelRect>> OffscreenRaster::DrawChanges(engine::DrawList list) {
    // No value means nothing could be drawn, while an empty vector means the picture was already
    // up to date.
    if (!Prepare(list)) return std::nullopt;
    return impl_->painter->PaintChanges(std::move(list));
}

bool OffscreenRaster::Prepare(const engine::DrawList& list) {
    // Sizes round to the nearest pixel, halves away from zero: 0.4 becomes 0 and is refused below,
    // 0.5 becomes 1 and is drawn. A refusal leaves the earlier surface and its picture in place.
    const int width = static_cast<int>(std::lround(list.screenSize.x));
    const int height = static_cast<int>(std::lround(list.screenSize.y));
    if (width < 1 || height < 1) {
        engine::Log::Warning("Render: nothing to draw on a screen of " + std::to_string(width) + "x" +
                             std::to_string(height) + " pixels");
        return false;
    }
    return impl_->EnsureSize(width, height);
}

engine::Bitmap OffscreenRaster::ReadPixels() const {
    if (!impl_->renderer) return {};
    engine::Bitmap bitmap(impl_->surface->w, impl_->surface->h);
    // RGBA32 means bytes in R, G, B, A order on either endianness, so SDL converts from the
    // surface's ARGB8888. The row length is four bytes a pixel, without padding.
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
    // SDL may still hold queued drawing commands, and the PNG writer reads the surface directly,
    // so they must be carried out first.
    SDL_RenderFlush(impl_->renderer);
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        engine::Log::Error("Render: cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::size_t OffscreenRaster::CachedSprites() const {
    return impl_->painter ? impl_->painter->CachedSprites() : 0;
}
std::size_t OffscreenRaster::CachedTexts() const {
    return impl_->painter ? impl_->painter->CachedTexts() : 0;
}

} // namespace platform
