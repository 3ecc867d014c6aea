#include "platform/sdl/WindowRenderer.h"

#include <time.h>

#include <cstdio>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/services/Log.h"

namespace platform {

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, Clock::time_point started, X11SharedFrame* shared)
    : renderer_(renderer), shared_(shared), painter_(std::make_unique<DrawListPainter>(renderer)),
      started_(started) {
    // The software renderer draws straight into the window's surface or the shared picture, which
    // keep theirs between frames, so it can paint and send just what changed. A GPU's back buffer
    // is undefined after a present: it paints whole frames.
    SDL_RendererInfo info{};
    keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                    (shared_ || SDL_RenderGetWindow(renderer_) != nullptr);
    if (keepsPicture_) painter_->PaintLostInBands(kLostPixelsPerFrame);
}

void WindowRenderer::FollowWindowSize() {
    painter_.reset(); // its textures go with the old renderer
    shared_->MatchWindow();
    renderer_ = shared_->Renderer();
    ResetCaches();
    bordersLost_ = true;
}

void WindowRenderer::PresentWhole() {
    if (!shared_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    const SDL_Rect whole{0, 0, shared_->Surface()->w, shared_->Surface()->h};
    shared_->Send(&whole, 1);
}

void WindowRenderer::PresentRects() {
    if (rects_.empty()) return;
    if (shared_)
        shared_->Send(rects_.data(), static_cast<int>(rects_.size()));
    else if (SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), rects_.data(),
                                          static_cast<int>(rects_.size())) != 0)
        SDL_RenderPresent(renderer_);
}

void WindowRenderer::ResetCaches() {
    painter_ = std::make_unique<DrawListPainter>(renderer_);
    if (keepsPicture_) painter_->PaintLostInBands(kLostPixelsPerFrame);
}

void WindowRenderer::SetView(const PortraitView& view) {
    if (view.x != view_.x || view.y != view_.y || view.width != view_.width || view.height != view_.height) {
        painter_->Forget();
        bordersLost_ = true;
    }
    view_ = view;
}

void WindowRenderer::Invalidate() {
    painter_->Forget();
    bordersLost_ = true;
}

engine::Color WindowRenderer::BorderColor(const engine::DrawList& list) {
    const auto* clear = list.commands.empty() ? nullptr : std::get_if<engine::ClearCommand>(&list.commands.front());
    return clear ? clear->color : engine::Color{0, 0, 0, 1};
}

void WindowRenderer::FillBorders(engine::Color c) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    const SDL_Rect borders[] = {{0, 0, w, view_.y},
                                {0, view_.y + view_.height, w, h - view_.y - view_.height},
                                {0, view_.y, view_.x, view_.height},
                                {view_.x + view_.width, view_.y, w - view_.x - view_.width, view_.height}};
    for (const SDL_Rect& r : borders) {
        if (r.w <= 0 || r.h <= 0) continue;
        SDL_RenderFillRect(renderer_, &r);
        rects_.push_back(r);
        paintedArea_ += static_cast<long long>(r.w) * r.h;
    }
    const SDL_Rect viewport{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderSetViewport(renderer_, &viewport);
}

void WindowRenderer::Render(engine::Runtime& runtime) {
    if (shared_) {
        shared_->WaitUntilRead(); // the server may still be reading the last frame's picture
        if (!shared_->MatchesWindow()) FollowWindowSize();
    }
    const SDL_Rect viewport{view_.x, view_.y, view_.width, view_.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    // The surface the software renderer draws into, made again after a resize.
    if (keepsPicture_)
        painter_->SetTarget(shared_ ? shared_->Surface() : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_)));
    engine::DrawList list = drawLists_.Build(runtime);
    if (!keepsPicture_ || presented_ == 0) {
        painter_->Paint(list);
        paintedArea_ += static_cast<long long>(view_.width) * view_.height;
        PresentWhole();
    } else {
        // The borders take the frame's background, read before the painter keeps the list.
        const engine::Color border = BorderColor(list);
        const std::vector<engine::PixelRect> regions = painter_->PaintChanges(std::move(list));
        if (regions.empty() && !bordersLost_) return; // nothing changed: the window already shows this frame
        const engine::PixelRect view{0, 0, view_.width, view_.height};
        if (regions.size() == 1 && regions.front().Area() >= view.Area()) {
            paintedArea_ += view.Area();
            bordersLost_ = false; // a whole paint's clear fills the window
            PresentWhole(); // borders included
        } else {
            // Send only the painted rectangles to the window, in its pixels.
            rects_.clear();
            if (bordersLost_) FillBorders(border);
            bordersLost_ = false;
            for (const engine::PixelRect& r : regions) {
                const engine::PixelRect in = engine::Intersection(r, view);
                if (in.Empty()) continue;
                paintedArea_ += in.Area();
                rects_.push_back({in.x0 + view_.x, in.y0 + view_.y, in.x1 - in.x0, in.y1 - in.y0});
            }
            PresentRects();
        }
    }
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
