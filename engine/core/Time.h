// The frame clock. Delta time is clamped so that a stall does not make animations jump; time
// spent sleeping while idle is added in full so timers keep their seconds.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kMaxDelta = 0.1;

    double Now() const { return now_; }
    float DeltaTime() const { return delta_; }
    std::uint64_t FrameCount() const { return frames_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    double TargetFrameSeconds() const { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 1.0 / 60; }

    // Called by the runtime at the start of each frame.
    void BeginFrame(double realDelta) {
        const double delta = std::clamp(realDelta, 0.0, kMaxDelta);
        delta_ = static_cast<float>(delta);
        now_ += delta;
        ++frames_;
    }
    // Time that passed while the backend slept with nothing to do.
    void AddIdle(double seconds) { now_ += std::max(0.0, seconds); }

private:
    double now_ = 0;
    float delta_ = 0;
    std::uint64_t frames_ = 0;
    int targetFrameRate_ = 60;
};

} // namespace engine
