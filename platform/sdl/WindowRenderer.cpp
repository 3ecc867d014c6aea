#include "platform/sdl/WindowRenderer.h"

#include <time.h>

#include <cstdio>

#include "engine/render/DrawList.h"
#include "engine/services/Log.h"

namespace platform {

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, Clock::time_point started)
    : renderer_(renderer), painter_(std::make_unique<DrawListPainter>(renderer)), started_(started) {}

void WindowRenderer::ResetCaches() {
    painter_ = std::make_unique<DrawListPainter>(renderer_);
}

void WindowRenderer::Render(engine::Runtime& runtime) {
    const SDL_Rect viewport{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    painter_->Paint(engine::BuildDrawList(runtime));
    SDL_RenderPresent(renderer_);
    if (presented_++ > 0) return;
    // The monotonic clock, so a script that started us can tell how long the first frame took.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
    char line[128];
    std::snprintf(line, sizeof line,
                  "Desktop: first frame on screen at %lld.%06ld s monotonic, %.1f ms after start",
                  static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, ms);
    engine::Log::Write(line);
}

} // namespace platform
