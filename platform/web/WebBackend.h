// Every device part of the browser build in one place: the page's canvas with WebGL, touch and
// mouse input, Web Audio, vibration, the browser's platform services, the page's storage for
// preferences and best scores, the offline ads on the page's timers, and the resources packed
// with the page. The web entry point makes one, hands its Services to the runtime and starts the
// web loop. It owns the parts; the runtime only borrows them, so the backend must outlive the
// runtime.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Services.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "engine/services/Localization.h"
#include "platform/common/FolderResources.h"
#include "platform/common/LocalLeaderboard.h"
#include "platform/common/OfflineAds.h"
#include "platform/common/ViewFit.h"
#include "platform/web/LocalStoragePreferences.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebGlPainter.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPlatform.h"

namespace engine {
class Runtime;
}

namespace platform {

class WebBackend {
public:
    static constexpr const char* kCanvas = "#canvas";
    // Where the best scores' text lives in the page's storage.
    static constexpr const char* kLeaderboardKey = "brisvan2.leaderboard";

    struct Options {
        std::string resourceRoot = "/res"; // where the page's packed files are mounted
        double started = 0;                // the page's clock (ms) when the entry point began
    };

    // Nothing, with `error` saying why, when the page has no WebGL.
    static std::unique_ptr<WebBackend> Create(Options options, std::string& error);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    engine::ServiceParts Services();
    // Input and the answers of asynchronous services go to this runtime from now on.
    void Attach(engine::Runtime& runtime);
    // Re-reads the canvas's size (CSS pixels and the device's pixel ratio); true when it changed,
    // after which the runtime's screen follows.
    bool UpdateGeometry(engine::Runtime& runtime);
    int Presented() const { return renderer_.presented; }
    // True once after the page's WebGL context came back from a loss (a phone reclaiming the GPU
    // for a backgrounded tab): every upload is gone and the frame must be drawn again.
    bool TakeRedraw() { return std::exchange(redraw_, false); }
    LocalLeaderboard& Leaderboard() { return *leaderboard_; }

private:
    class Renderer : public engine::IRenderer {
    public:
        explicit Renderer(WebBackend& backend) : backend_(backend) {}
        void Render(engine::Runtime& runtime) override;
        int presented = 0;

    private:
        WebBackend& backend_;
        engine::DrawListBuilder drawLists_;
    };

    WebBackend(Options options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
    static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
    static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);

    Options options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    WindowGeometry geometry_;
    std::unique_ptr<WebGlPainter> painter_; // none while the context is lost
    bool redraw_ = false;
    Renderer renderer_{*this};
    std::unique_ptr<WebInput> input_;
    WebPlatform platform_;
    FolderResources resources_;
    LocalStoragePreferences prefs_;
    WebAudio audio_;
    WebHaptics haptics_;
    std::unique_ptr<engine::Localization> localization_;
    std::unique_ptr<LocalLeaderboard> leaderboard_;
    std::unique_ptr<OfflineAds> ads_; // units load on the page's timers; shows draw nothing
};

} // namespace platform
