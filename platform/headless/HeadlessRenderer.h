// The headless backend's renderer. Frames are not drawn unless asked: a test or the automation
// driver takes a picture when it wants one, so stepping thousands of frames costs no drawing.
// With `drawEachFrame` every Render() paints too, as the desktop window does (only what changed),
// for measuring the cost of a drawn frame.
#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Sprite.h"
#include "platform/raster/OffscreenRaster.h"

namespace platform {

class HeadlessRenderer : public engine::IRenderer {
public:
    struct Options {
        bool drawEachFrame = false;
    };

    HeadlessRenderer() = default;
    explicit HeadlessRenderer(Options options) : options_(options) {}

    void Render(engine::Runtime& runtime) override;

    // Draws the scenes as they stand, at the runtime's screen size, and saves a PNG. False, with
    // a log line, when it cannot.
    bool SaveScreenshot(engine::Runtime& runtime, const std::string& pngPath);
    // Draws the scenes as they stand and returns the picture (empty when it cannot draw).
    engine::Bitmap Capture(engine::Runtime& runtime);

    const OffscreenRaster& Raster() const { return raster_; }
    // Pixels painted by the last Render() (drawEachFrame only).
    long long LastPaintedArea() const { return lastPaintedArea_; }

private:
    Options options_;
    engine::DrawListBuilder drawLists_;
    OffscreenRaster raster_;
    long long lastPaintedArea_ = 0;
};

} // namespace platform
