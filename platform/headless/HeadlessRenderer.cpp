/*
 * Turns the runtime's scenes into a draw list and rasterises it off screen, per frame or on
 * request.
 */
#include "platform/headless/HeadlessRenderer.h"

#include "engine/render/DrawList.h"

namespace platform {

void HeadlessRenderer::Render(engine::Runtime& runtime) {
    if (!options_.drawEachFrame) return;
    // Reset before drawing, so a failed draw reports zero rather than the previous frame's area.
    lastPaintedArea_ = 0;
    if (auto regions = raster_.DrawChanges(drawLists_.Build(runtime)))
        for (const engine::PixelRect& r : *regions)
            lastPaintedArea_ += r.Area();
}

bool HeadlessRenderer::SaveScreenshot(engine::Runtime& runtime, const std::string& pngPath) {
    // A failed draw skips the save, so no file is written from it.
    return raster_.Draw(drawLists_.Build(runtime)) && raster_.SavePng(pngPath);
}

engine::Bitmap HeadlessRenderer::Capture(engine::Runtime& runtime) {
    if (!raster_.Draw(drawLists_.Build(runtime))) return {};
    return raster_.ReadPixels();
}

} // namespace platform
