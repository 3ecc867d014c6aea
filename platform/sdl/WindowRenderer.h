// The desktop's renderer: the frame's draw list painted into the window's portrait view (the
// background colour filling the rest of the window), then presented; where the window keeps its
// picture between frames, only what changed is painted and sent. It notes when the first
// frame reaches the screen, for the start-up figures.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/IRenderer.h"
#include "platform/raster/DrawListPainter.h"
#include "platform/common/ViewFit.h"

namespace platform {

class WindowRenderer : public engine::IRenderer {
public:
    using Clock = std::chrono::steady_clock;

    // `started` is when the program began, for the first frame's log line.
    WindowRenderer(SDL_Renderer* renderer, Clock::time_point started);

    void SetView(const PortraitView& view);
    void Render(engine::Runtime& runtime) override;
    // The renderer lost its textures (a GPU reset): upload everything again.
    void ResetCaches();
    // The window's picture is gone (exposed, restored): the next frame paints it whole.
    void Invalidate();
    // Pixels painted since the last call, for the frame log.
    long long TakePaintedArea() { return std::exchange(paintedArea_, 0); }

    std::uint64_t Presented() const { return presented_; }
    const DrawListPainter& Painter() const { return *painter_; }

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<DrawListPainter> painter_;
    PortraitView view_;
    Clock::time_point started_;
    std::uint64_t presented_ = 0;
    bool keepsPicture_ = false;
    long long paintedArea_ = 0;
    std::vector<SDL_Rect> rects_;
};

} // namespace platform
