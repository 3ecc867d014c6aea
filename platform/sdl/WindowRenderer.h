// The desktop's renderer: the frame's draw list painted into the window's portrait view (the
// background colour filling the rest of the window), then presented; where the window keeps its
// picture between frames, only what changed is painted and sent, and a picture lost whole (a new
// window size) is painted again in bands over a few frames, since a new window surface costs a good
// deal to fill the first time. It notes when the first frame reaches the screen, for the start-up
// figures.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "platform/raster/DrawListPainter.h"
#include "platform/common/ViewFit.h"
#include "platform/sdl/X11SharedFrame.h"

namespace platform {

class WindowRenderer : public engine::IRenderer {
public:
    using Clock = std::chrono::steady_clock;
    // A lost picture's pixels painted a frame: a 1080 x 1920 window is painted in eight frames, a
    // 540 x 960 one in two, each band a few milliseconds even on a new window surface, whose memory
    // costs a good deal the first time it is touched.
    static constexpr long long kLostPixelsPerFrame = 1 << 18;

    // `started` is when the program began, for the first frame's log line. With `shared` (the
    // window's, which outlives this), frames are painted into it and sent without waiting.
    WindowRenderer(SDL_Renderer* renderer, Clock::time_point started, X11SharedFrame* shared = nullptr);

    void SetView(const PortraitView& view);
    void Render(engine::Runtime& runtime) override;
    // The renderer lost its textures (a GPU reset): upload everything again.
    void ResetCaches();
    // The window's picture is gone (exposed, restored): the next frame paints it whole.
    void Invalidate();
    // Whether part of the window still waits for its band: the loop should run another frame.
    bool Unfinished() const { return painter_->Unfinished(); }
    // Pixels painted since the last call, for the frame log.
    long long TakePaintedArea() { return std::exchange(paintedArea_, 0); }

    std::uint64_t Presented() const { return presented_; }
    const DrawListPainter& Painter() const { return *painter_; }

private:
    // The list's background, which the window outside the view takes.
    static engine::Color BorderColor(const engine::DrawList& list);
    // Fills the window outside the view with that colour and adds those rectangles to the ones to
    // present.
    void FillBorders(engine::Color color);
    // The whole window, or the rectangles in rects_, to the screen.
    void PresentWhole();
    void PresentRects();
    // A new shared picture for a new window size, with a painter for its renderer.
    void FollowWindowSize();

    SDL_Renderer* renderer_;
    X11SharedFrame* shared_;
    engine::DrawListBuilder drawLists_;
    std::unique_ptr<DrawListPainter> painter_;
    PortraitView view_;
    Clock::time_point started_;
    std::uint64_t presented_ = 0;
    bool keepsPicture_ = false;
    bool bordersLost_ = true; // the window outside the view needs the background colour again
    long long paintedArea_ = 0;
    std::vector<SDL_Rect> rects_;
};

} // namespace platform
