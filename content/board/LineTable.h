// The line table's pictures drawn for the screen: at the size a tile of the board in play takes
// there, so the software renderer copies each tile pixel for pixel instead of stretching it (a
// stretched copy costs several times as much, and cannot be cut at a region's edge exactly).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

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

// Keeps the table on its object drawn at the size `measure` asks for. A new size (another board,
// a resized window) is drawn a few pictures a frame while the tiles go on showing the old
// drawing, stretched; once the whole table is drawn, the table and every tile showing one of its
// pictures move to the new drawing in the same frame. While the size keeps changing (a window edge
// dragged) the drawing waits until it has held still for a moment.
class LineTableKeeper : public engine::Component {
public:
    // Bitmap pixels drawn in one frame beyond its first picture: a few milliseconds of work, so a
    // frame that draws stays well inside its 16.
    static constexpr long long kPixelsPerFrame = 64 * 1024;
    static constexpr double kSettleSeconds = 0.15;

    // The cell size wanted now; 0 keeps the table as it is.
    using Measure = std::function<float(const engine::Runtime&)>;
    Measure measure;

    // Draws the whole table at `pixels` now, whatever was under way.
    void DrawNow(float pixels);

    float DrawnFor() const { return drawn_; }
    // The size being drawn, or 0.
    float Drawing() const { return drawing_; }

protected:
    void Update() override;
    void OnDisable() override { drawing_ = 0; } // its task stops with the object

private:
    engine::Task Draw(float pixels, double settle);

    float drawn_ = 0;
    float drawing_ = 0;
    float wanted_ = 0;
    double lastChange_ = -kSettleSeconds;
    engine::TaskId task_ = 0;
};

// The play screen's keeper: the table follows the board in play and the screen's height.
void KeepLineSpritesDrawn(LineController& lines);

} // namespace Brisvan
