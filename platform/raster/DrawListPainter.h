// Replays a draw list on one SDL renderer, keeping that renderer's sprite uploads and text runs.
// The offscreen image and the desktop window both draw through it, so they show the same picture.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/QuadMesh.h"

namespace platform {

class SpriteTextureCache;
class TextRunCache;

class DrawListPainter {
public:
    // The renderer must outlive the painter: the cached textures belong to it.
    explicit DrawListPainter(SDL_Renderer* renderer);
    ~DrawListPainter();
    DrawListPainter(const DrawListPainter&) = delete;
    DrawListPainter& operator=(const DrawListPainter&) = delete;

    // Draws the commands in order into the renderer's viewport, whose top-left is the list's
    // origin. A clear fills the whole target, outside the viewport too, which is how a window
    // wider or taller than the game's view gets the background colour at its edges.
    void Paint(const engine::DrawList& list);

    std::size_t CachedSprites() const;
    std::size_t CachedTexts() const;

private:
    void DrawQuad(const engine::QuadCommand& quad);
    void DrawText(const engine::TextCommand& text);
    void Submit(SDL_Texture* texture, engine::Color tint);

    SDL_Renderer* renderer_;
    std::unique_ptr<SpriteTextureCache> sprites_;
    std::unique_ptr<TextRunCache> texts_;
    std::vector<engine::MeshVertex> mesh_;
    std::vector<SDL_Vertex> vertices_;
};

} // namespace platform
