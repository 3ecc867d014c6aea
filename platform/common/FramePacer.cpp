#include "platform/common/FramePacer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"

namespace platform {

void FramePacer::RunFrame(engine::Runtime& runtime, double now) {
    const double delta = lastFrame_ ? Unaccounted(now) : frameSeconds_;
    lastFrame_ = now;
    slept_ = 0;
    runtime.Frame(delta);
}

double FramePacer::Unaccounted(double now) const {
    return lastFrame_ ? std::max(0.0, now - *lastFrame_ - slept_) : 0.0;
}

double FramePacer::IdleBudget(const engine::Runtime& runtime, double now) const {
    const std::optional<double> wait = runtime.SecondsUntilNextWork();
    if (!wait) return std::numeric_limits<double>::infinity();
    // The runtime counts from its clock, which has not seen the time since the last frame began.
    const double budget = *wait - Unaccounted(now);
    return budget > frameSeconds_ ? budget : 0.0;
}

void FramePacer::AddSlept(engine::Runtime& runtime, double seconds) {
    if (seconds <= 0) return;
    slept_ += seconds;
    runtime.AddIdleTime(seconds);
}

std::optional<double> FramePacer::NextFrameAt() const {
    // After a sleep the loop woke for work or input: that frame starts at once.
    if (!lastFrame_ || slept_ > 0) return std::nullopt;
    return *lastFrame_ + frameSeconds_;
}

} // namespace platform
