#include "platform/web/WebLoop.h"

#include <emscripten.h>

#include <optional>

#include "engine/core/Runtime.h"
#include "platform/common/FramePacer.h"
#include "platform/web/WebBackend.h"

namespace platform {
namespace {

class Loop {
public:
    Loop(WebBackend& backend, engine::Runtime& runtime)
        : backend_(backend), runtime_(runtime), pacer_(runtime.GetTime().TargetFrameSeconds()) {
        runtime_.GetFrameBudget().SetSecondsPerFrame(FramePacer::kSpreadSecondsPerFrame);
    }

    void Tick() {
        const double now = emscripten_get_now() / 1000;
        if (backend_.UpdateGeometry(runtime_)) redraw_ = true;
        if (backend_.TakeRedraw()) redraw_ = true;
        const bool idle = !redraw_ && pacer_.IdleBudget(runtime_, now) > 0;
        if (idle && lastTick_) {
            // Nothing due before the next animation frame: skip this one, but let the clock see it.
            pacer_.AddSlept(runtime_, now - *lastTick_);
        } else if (!idle) {
            pacer_.RunFrame(runtime_, now);
            redraw_ = false;
        }
        lastTick_ = now;
    }

private:
    WebBackend& backend_;
    engine::Runtime& runtime_;
    FramePacer pacer_;
    std::optional<double> lastTick_;
    bool redraw_ = true;
};

void TickLoop(void* loop) {
    static_cast<Loop*>(loop)->Tick();
}

} // namespace

void StartWebLoop(WebBackend& backend, engine::Runtime& runtime) {
    static Loop* loop = nullptr; // one loop for the page's lifetime
    loop = new Loop(backend, runtime);
    // 0: the browser's animation frames; false: return to the browser instead of unwinding.
    emscripten_set_main_loop_arg(TickLoop, loop, 0, false);
}

} // namespace platform
