/*
 * Renders text through SDL_ttf into textures and returns the same run while its key stays in use.
 * Get() looks the key up first, and on a miss takes a font from Font(), renders a surface and
 * uploads it. Sweep() ages runs by the counter Get() stamps on them, while fonts stay open until
 * the destructor. Everything rests on SDL_ttf having started: without it Get() returns empty runs.
 */
#include "platform/raster/TextRunCache.h"

#include <cmath>

#include "engine/services/Log.h"
#include "platform/raster/FontFinder.h"

namespace platform {

TextRunCache::TextRunCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        engine::Log::Error(std::string("Render: SDL_ttf did not start, texts are not drawn: ") +
                           TTF_GetError());
}

// Fonts are closed before TTF_Quit(), which invalidates them, and the quit is made only to pair
// with a successful TTF_Init().
TextRunCache::~TextRunCache() {
    Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRunCache::Font(int pixelSize, bool bold) {
    // The null goes in before the file is opened, so a failed size and weight is remembered and
    // not opened again.
    auto [it, added] = fonts_.try_emplace({pixelSize, bold}, nullptr);
    if (!added) return it->second;
    const GameFonts& fonts = FindGameFonts();
    const auto& file = bold ? fonts.bold : fonts.regular;
    if (!file) {
        if (!loggedNoFonts_)
            engine::Log::Error(
                "Render: neither NanumSquareRound nor NanumBarunGothic is installed, texts are not drawn");
        loggedNoFonts_ = true;
        return nullptr;
    }
    // SDL_ttf sizes at 72 dpi, where a point is a pixel.
    it->second = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
    if (!it->second) engine::Log::Error("Render: cannot open font " + file->path + ": " + TTF_GetError());
    return it->second;
}

TextRun TextRunCache::Get(const engine::TextCommand& text) {
    if (!ttfReady_ || text.pixelSize < 1 || text.text.empty()) return {};
    // Whole pixels, so boxes 180.2 and 180.7 wide share one run; below 1 gives 0, where SDL_ttf
    // breaks only at newlines.
    const int wrap = std::max(0, static_cast<int>(std::floor(text.boxSize.x)));
    // Stored before rendering: if a step below fails, the empty run stays and later calls return
    // it without another try until it is swept.
    auto [it, added] = runs_.try_emplace(Key{text.text, text.pixelSize, text.bold, wrap, text.alignment});
    Entry& entry = it->second;
    entry.lastUsed = draw_;
    if (!added) return entry.run;

    TTF_Font* font = Font(text.pixelSize, text.bold);
    if (!font) return {};
    // Alignment is state of the font, which runs of other alignments share, so it is set before
    // each render.
    TTF_SetFontWrappedAlign(font, text.alignment == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : text.alignment == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                               : TTF_WRAPPED_ALIGN_CENTER);
    // White, so the draw can tint it with any colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!surface) {
        engine::Log::Warning("Render: cannot shape text '" + text.text + "': " + TTF_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear); // a pressed button scales its label
        entry.run = {texture, surface->w, surface->h};
    }
    // The texture has its own copy of the pixels, so the surface goes whether or not the upload
    // worked.
    SDL_FreeSurface(surface);
    return entry.run;
}

void TextRunCache::Sweep(std::uint64_t keepDraws) {
    for (auto it = runs_.begin(); it != runs_.end();) {
        // With 120, a run last drawn at count 10 is dropped by the sweep at 130; with 0, even
        // those just drawn go.
        if (draw_ - it->second.lastUsed >= keepDraws) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
    ++draw_;
}

void TextRunCache::Clear() {
    for (auto& [key, entry] : runs_)
        if (entry.run.texture) SDL_DestroyTexture(entry.run.texture);
    runs_.clear();
}

} // namespace platform
