#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/services/Log.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/WebTimers.h"

namespace platform {
namespace {

// Tells the page the game is drawing, so it takes its loading bar away.
// The JavaScript in EM_JS is not C++.
// clang-format off
EM_JS(void, brisvan2_first_frame, (double ms), {
    if (Module.onFirstFrame) Module.onFirstFrame(ms);
});
// clang-format on

// A phone held upright is taller than 9:16 (9:19.5 is common): the game takes the whole screen,
// its anchors spread the layout, and the dimming of a dialog reaches every edge. A page wider than
// tall (a phone held sideways, a desktop browser) is the game's sideways layout, which takes the
// whole page as well up to 22:9. Only a page between 1:1 and 9:16, taller than 9:22 or wider than
// 22:9 gets bands of the background colour.
PortraitView PhoneView(int width, int height) {
    const long w = width, h = height;
    if (w > h) return w * 9 <= h * 22 ? PortraitView{0, 0, width, height} : FitPortrait(width, height, 22, 9);
    if (h * 9 >= w * 16 && h * 9 <= w * 22) return {0, 0, width, height};
    return FitPortrait(width, height, 9, h * 9 > w * 22 ? 22 : 16);
}

} // namespace

std::unique_ptr<WebBackend> WebBackend::Create(Options options, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;     // the page behind never shows through
    attributes.antialias = false; // the art is drawn smooth already
    attributes.depth = false;
    attributes.stencil = false;
    attributes.premultipliedAlpha = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser has no WebGL";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. From here the backend owns the
    // context, and the failed return below destroys both.
    std::unique_ptr<WebBackend> backend(new WebBackend(std::move(options), context));
    if (!backend->painter_->Ready()) {
        error = "this browser's WebGL cannot draw the game";
        return nullptr;
    }
    return backend;
}

WebBackend::WebBackend(Options options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : options_(std::move(options)), context_(context), painter_(std::make_unique<WebGlPainter>()),
      resources_(options_.resourceRoot) {
    // The callbacks hold this address, so the backend must stay where it was made until its
    // destructor takes them off.
    emscripten_set_webglcontextlost_callback(kCanvas, this, true, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, true, OnContextRestored);
    localization_ = std::make_unique<engine::Localization>(&resources_, &platform_);
    leaderboard_ = std::make_unique<LocalLeaderboard>(
        LocalLeaderboard::Options{.storage = LocalStorageText(kLeaderboardKey)});
    OfflineAds::Options ads;
    ads.after = AfterSeconds; // a page has no threads
    ads_ = std::make_unique<OfflineAds>(std::move(ads));
    engine::Log::Write(std::string("Web: WebGL renderer, ") + (platform_.IsMobile() ? "touch" : "mouse") +
                       " input, language " + platform_.Language());
}

EM_BOOL WebBackend::OnContextLost(int, const void*, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    engine::Log::Warning("Web: the WebGL context was lost; drawing resumes when the browser gives it back");
    self->painter_.reset(); // its textures and buffers went with the context
    return true;            // tells the browser the page will take the context back
}

EM_BOOL WebBackend::OnContextRestored(int, const void*, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    // The handle outlives the loss, but the painter must be new: its empty caches make each sprite
    // and text upload again when next drawn.
    emscripten_webgl_make_context_current(self->context_);
    auto painter = std::make_unique<WebGlPainter>();
    if (!painter->Ready()) {
        engine::Log::Error("Web: the WebGL context came back but cannot draw the game");
        return true;
    }
    self->painter_ = std::move(painter);
    self->redraw_ = true;
    engine::Log::Write("Web: the WebGL context is back");
    return true;
}

WebBackend::~WebBackend() {
    // Callbacks go first so that no event reaches a backend being taken apart. The painter goes
    // before the context because it deletes its textures, buffer and program there.
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, true, nullptr);
    input_.reset();
    painter_.reset();
    emscripten_webgl_destroy_context(context_);
}

engine::ServiceParts WebBackend::Services() {
    engine::ServiceParts s;
    s.prefs = &prefs_;
    s.resources = &resources_;
    s.platform = &platform_;
    s.audio = &audio_;
    s.haptics = &haptics_;
    s.renderer = &renderer_;
    s.localization = localization_.get();
    s.gameServices = leaderboard_.get();
    s.ads = ads_.get();
    return s;
}

void WebBackend::Attach(engine::Runtime& runtime) {
    leaderboard_->SetMainThread(&runtime.GetMainThreadQueue());
    // Made before the measuring below, which passes a changed geometry to input_ only when there
    // is one.
    input_ = std::make_unique<WebInput>(kCanvas, runtime.GetInput());
    UpdateGeometry(runtime);
}

bool WebBackend::UpdateGeometry(engine::Runtime& runtime) {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas of 390 by 844 CSS pixels at ratio 3 becomes 1170 by 2532. A hidden canvas measures
    // 0, which the lower bound turns into 1.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    const engine::Vec2 css{static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    // Both sizes count, since a new pixel ratio can change the drawable alone. Leaving early
    // matters because setting a canvas's size, even to the same value, clears it.
    if (geometry_.drawableSize == engine::Vec2{static_cast<float>(width), static_cast<float>(height)} &&
        geometry_.windowSize == css)
        return false;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    geometry_.windowSize = css;
    geometry_.drawableSize = {static_cast<float>(width), static_cast<float>(height)};
    geometry_.view = PhoneView(width, height);
    if (input_) input_->SetGeometry(geometry_);
    runtime.SetScreenSize(geometry_.view.Size());
    return true;
}

void WebBackend::Renderer::Render(engine::Runtime& runtime) {
    WebBackend& b = backend_;
    if (!b.painter_) return; // the context is lost
    const PortraitView& view = b.geometry_.view;
    b.painter_->Paint(drawLists_.Build(runtime), static_cast<int>(b.geometry_.drawableSize.x),
                      static_cast<int>(b.geometry_.drawableSize.y), view.x, view.y, view.width, view.height);
    // The count rises with each painted frame, and its old value lets just the first one through
    // to the log and the page.
    if (presented++ > 0) return;
    const double ms = emscripten_get_now() - b.options_.started;
    char line[96];
    std::snprintf(line, sizeof line, "Web: first frame drawn %.1f ms after start", ms);
    engine::Log::Write(line);
    brisvan2_first_frame(ms);
}

} // namespace platform
