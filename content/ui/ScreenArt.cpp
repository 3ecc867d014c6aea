#include "content/ui/ScreenArt.h"

#include "content/ui/UiBuild.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Brisvan {

void ScreenArt::Update() {
    engine::Runtime& rt = GetRuntime();
    if (rt.ScreenSize() == screen_) return;
    screen_ = rt.ScreenSize();
    const double now = rt.GetTime().Now();
    const bool lone = now - lastChange_ >= kSettleSeconds;
    lastChange_ = now;
    // A picture scaled to nothing (a closed dialog) waits as for a drag, so the frames right after
    // a resize go to the pictures on show; opened meanwhile, it shows stretched until drawn.
    const engine::Vec2 scale = GetTransform().LossyScale();
    if (lone && scale.x != 0 && scale.y != 0) {
        RefreshInTurn();
        return;
    }
    // Still changing: draw when it stops. The call wakes a backend that sleeps while idle.
    CancelInvoke(settle_);
    settle_ = Invoke(kSettleSeconds, [this] {
        settle_ = 0;
        RefreshInTurn();
    });
}

void ScreenArt::OnDisable() {
    // Shown again, it looks at the screen afresh.
    if (waiting_) CancelInvoke(waiting_);
    waiting_ = 0;
}

void ScreenArt::RefreshInTurn() {
    if (waiting_) return; // already in the queue; it draws for the screen as it is by then
    engine::Runtime& rt = GetRuntime();
    if (rt.GetFrameBudget().Run(rt.GetTime().FrameCount(), [this] { Refresh(); })) return;
    // Next frame, which also keeps a backend that sleeps while idle awake until it is drawn.
    waiting_ = Invoke(0, [this] {
        waiting_ = 0;
        RefreshInTurn();
    });
}

void ScreenArt::Refresh() {
    const engine::Runtime& rt = GetRuntime();
    screen_ = rt.ScreenSize();
    // A resize that leaves the measure alone (a window grown along its loose side) draws nothing;
    // a screen of no size keeps what it has.
    const float now = measure ? measure(rt, GetObject()) : Ui::ScaleFor(rt, &GetObject());
    if (now == drawn_ || now <= 0 || !draw) return;
    drawn_ = now;
    draw(now);
}

void ScreenArt::Redraw() {
    drawn_ = 0;
    Refresh();
}

ScreenArt* DrawForScreen(engine::Object& o, ScreenArt::Draw draw, ScreenArt::Measure measure) {
    auto* art = o.AddComponent<ScreenArt>();
    art->draw = std::move(draw);
    art->measure = std::move(measure);
    art->Refresh();
    return art;
}

} // namespace Brisvan
