// Replays a draw list on one SDL renderer, keeping that renderer's sprite uploads and text runs.
// The offscreen image and the desktop window both draw through it, so they show the same picture.
#pragma once

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameDiff.h"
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
    // Paints only where this list differs from the one painted last through here (the picture in
    // the target must be that one's), and returns the rectangles painted, in the list's pixels:
    // none when nothing changed, the whole screen when most did or there is nothing to compare
    // with. The picture is the one Paint() would leave inside the viewport; outside it, only a
    // whole repaint clears.
    // Taken by value: the list is kept for the next call, so a caller done with it moves it in.
    std::vector<engine::PixelRect> PaintChanges(engine::DrawList list);
    // The next PaintChanges() paints everything: the target lost its picture or changed size.
    void Forget();
    // A picture lost whole (a new target, a new size) is painted again by PaintChanges() in bands
    // of rows, top first, at most `pixels` a call with what changed above them, so that no one frame
    // pays for all of a large one; 0 (the default) paints it in one call.
    void PaintLostInBands(long long pixels) { bandPixels_ = pixels; }
    // Whether rows of a lost picture are still unpainted: the next PaintChanges() goes on with them.
    bool Unfinished() const { return last_.valid && paintedRows_ < static_cast<int>(std::lround(last_.screenSize.y)); }

    // The surface the software renderer draws into, when the painter may draw turned pictures
    // into it itself (far cheaper than SDL's turned copy); null, the default, leaves them to SDL.
    void SetTarget(SDL_Surface* target) { target_ = target; }

    std::size_t CachedSprites() const;
    std::size_t CachedTexts() const;

private:
    // Each draws one command and returns the pixels it may have touched.
    engine::PixelRect Draw(const engine::DrawCommand& command, const engine::PixelRect& screen,
                           bool* exact = nullptr);
    // With `exact`, also says whether the command drawn cut by a clip gives the very pixels it
    // gives drawn whole (a copy at its bitmap's size does; SDL's scaled and turned copies round
    // differently once cut).
    engine::PixelRect DrawQuad(const engine::QuadCommand& quad, bool draw = true, bool* exact = nullptr);
    engine::PixelRect DrawText(const engine::TextCommand& text, bool draw = true, bool* exact = nullptr);
    engine::PixelRect MeshBounds() const;
    // For a texture `tw` x `th`, or none.
    bool ClipsExactly(bool textured, int tw, int th) const;
    // `pixels`: the texture's own bitmap, untinted, and `pixelsTint`, for drawing it turned into
    // the target directly.
    void Submit(SDL_Texture* texture, engine::Color tint, const engine::Bitmap* pixels = nullptr,
                engine::Color pixelsTint = {});
    bool DrawTurnedIntoTarget(const engine::Bitmap& pixels, engine::Color tint);
    void Finish();
    void Remember(engine::DrawList&& list, std::vector<engine::PixelRect> bounds, std::vector<bool> exact);

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    std::unique_ptr<SpriteTextureCache> sprites_;
    std::unique_ptr<TextRunCache> texts_;
    std::vector<engine::MeshVertex> mesh_;
    std::vector<SDL_Vertex> vertices_;

    // The list last painted by PaintChanges(), each command's pixels, and the bitmap each sprite
    // held then (a sprite may be given a new one in place).
    struct Painted {
        bool valid = false;
        engine::Vec2 screenSize;
        std::vector<engine::DrawCommand> commands;
        std::vector<engine::PixelRect> bounds;
        std::vector<bool> exact;
        std::vector<std::shared_ptr<const engine::Bitmap>> bitmaps;
    };
    Painted last_;
    long long bandPixels_ = 0;
    int paintedRows_ = 0; // rows from the top that hold the last list's picture
};

} // namespace platform
