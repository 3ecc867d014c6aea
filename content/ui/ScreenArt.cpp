#include "content/ui/ScreenArt.h"

#include "content/ui/UiBuild.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Brisvan {

void ScreenArt::Update() {
    engine::Runtime& rt = GetRuntime();
    if (rt.ScreenSize() == screen_) return;
    screen_ = rt.ScreenSize();
    const double now = rt.GetTime().Now();
    const bool lone = now - lastChange_ >= kSettleSeconds;
    lastChange_ = now;
    if (lone) {
        Refresh();
        return;
    }
    // Still changing: draw when it stops. The call wakes a backend that sleeps while idle.
    CancelInvoke(settle_);
    settle_ = Invoke(kSettleSeconds, [this] { Refresh(); });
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
