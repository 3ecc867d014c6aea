// The line table's pictures drawn for the screen: at the size a tile of the board in play takes
// there, so the software renderer copies each tile pixel for pixel instead of stretching it (a
// stretched copy costs several times as much, and cannot be cut at a region's edge exactly).
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace engine {
class Runtime;
}

namespace Brisvan {

class LineController;

// The pixels a cell's picture is drawn at for a screen `screenHeight` pixels tall with the camera
// at `cameraHalfHeight`: a resting tile's size there, its picture's pixels one to one on the
// screen's.
float LineCellPixels(float screenHeight, float cameraHalfHeight);
// The size for a screen before any board has been fitted: the camera of the largest boards,
// which shows the smallest cells, the quickest to draw.
float DefaultLineCellPixels(float screenHeight);

// Draws every picture of the table at `cellPixels` per cell now (the latest table drawn is kept
// for the run, so a play screen entered again finds it ready).
void FillLineSprites(LineController& lines, float cellPixels);

// Keeps the table on its object drawn at the size `measure` asks for. At a new size (another
// board, a resized window) the tiles at once take the old drawing stretched to the new size's own
// pixels, so they are copied one to one like any picture of the right size; the table is then
// drawn properly a picture at a time within the runtime's frame budget, and the tiles move to the
// new drawing top row first, a few a frame, so that no one frame paints the whole board again.
// While the size keeps changing (a window edge dragged) the proper drawing waits until it has held
// still for a moment.
class LineTableKeeper : public engine::Component {
public:
    // Bitmap pixels of the tiles moved to the new drawing in one frame, beyond the first tile: a
    // row or two of a large board. Without a frame budget all move at once.
    static constexpr long long kMovedPixelsPerFrame = 160 * 1024;
    static constexpr double kSettleSeconds = 0.15;

    // The cell size wanted now; 0 keeps the table as it is.
    using Measure = std::function<float(const engine::Runtime&)>;
    Measure measure;

    // Draws the whole table at `pixels` now, whatever was under way.
    void DrawNow(float pixels);

    // The size of the latest proper drawing.
    float DrawnFor() const { return drawn_; }
    // The size being drawn or moved to, or 0.
    float Drawing() const { return drawing_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    // The tiles still to move to a new drawing, top first.
    struct Moving {
        std::unordered_map<const engine::Sprite*, engine::SpriteRef> to;
        std::vector<engine::SpriteRef> from; // held until every tile has moved
        std::vector<engine::Handle<engine::SpriteRenderer>> tiles;
        std::size_t next = 0;
    };
    engine::Task Draw(float pixels, double settle);
    // Moves the tiles of up to `pixels` (all of them for none), and says whether any are left.
    bool Move(long long pixels);
    void Stop();

    float drawn_ = 0;
    float drawing_ = 0;
    float wanted_ = 0;
    double lastChange_ = -kSettleSeconds;
    engine::TaskId task_ = 0;
    Moving moving_;
};

// The play screen's keeper: the table follows the board in play and the screen's height.
void KeepLineSpritesDrawn(LineController& lines);

} // namespace Brisvan
