// Text runs rendered by SDL2_ttf in the game's fonts, white, and kept as textures of one SDL
// renderer keyed by what shapes them (text, pixel size, weight, wrap width, alignment); the
// draw tints them. Runs not drawn for a while are dropped by Sweep().
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"

namespace platform {

struct TextRun {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class TextRunCache {
public:
    explicit TextRunCache(SDL_Renderer* renderer);
    ~TextRunCache();
    TextRunCache(const TextRunCache&) = delete;
    TextRunCache& operator=(const TextRunCache&) = delete;

    // The run for a text command, rendered on first use; no texture when there are no fonts or
    // the text cannot be shaped (each logged once).
    TextRun Get(const engine::TextCommand& text);
    // Ends a draw: runs unused in the last `keepDraws` draws are dropped.
    void Sweep(std::uint64_t keepDraws = 120);
    void Clear();
    std::size_t Size() const { return runs_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int, engine::TextAlign>;
    struct Entry {
        TextRun run;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool loggedNoFonts_ = false;
    std::uint64_t draw_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> runs_;
};

} // namespace platform
