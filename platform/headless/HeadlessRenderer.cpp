#include "platform/headless/HeadlessRenderer.h"

#include "engine/render/DrawList.h"

namespace platform {

void HeadlessRenderer::Render(engine::Runtime& runtime) {
    if (options_.drawEachFrame) raster_.Draw(engine::BuildDrawList(runtime));
}

bool HeadlessRenderer::SaveScreenshot(engine::Runtime& runtime, const std::string& pngPath) {
    return raster_.Draw(engine::BuildDrawList(runtime)) && raster_.SavePng(pngPath);
}

engine::Bitmap HeadlessRenderer::Capture(engine::Runtime& runtime) {
    if (!raster_.Draw(engine::BuildDrawList(runtime))) return {};
    return raster_.ReadPixels();
}

} // namespace platform
