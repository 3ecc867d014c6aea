// The timing of a frame loop on the wall clock (the desktop's, and the browser's later): the real
// delta each frame gets, how long the loop may sleep while nothing is due, and handing the time
// slept to the runtime's clock so timers keep their seconds. It owns no clock of its own: the loop
// passes the time in, so the rules can be tested without sleeping.
#pragma once

#include <optional>

namespace engine {
class Runtime;
}

namespace platform {

class FramePacer {
public:
    // What a frame gives work that may be spread over frames (the runtime's frame budget): with the
    // frame's own drawing it stays well inside a 60 Hz frame.
    static constexpr double kSpreadSecondsPerFrame = 0.003;

    explicit FramePacer(double frameSeconds = 1.0 / 60) : frameSeconds_(frameSeconds) {}

    // Runs one frame with the real time since the previous frame began, less the time already
    // handed over as sleep. The first frame gets one target frame.
    void RunFrame(engine::Runtime& runtime, double now);

    // How long the loop may sleep from `now` before the runtime wants its next frame: 0 when
    // something is due within a frame (input, an animation, a call about to run); infinity when
    // nothing is scheduled at all.
    double IdleBudget(const engine::Runtime& runtime, double now) const;

    // Time the loop slept with nothing to do; it reaches the runtime's clock at once.
    void AddSlept(engine::Runtime& runtime, double seconds);

    // When the next frame may start at the target rate (the frame cap where vsync does not
    // hold the loop back); nothing when it may start at once (before the first frame, after a
    // sleep).
    std::optional<double> NextFrameAt() const;
    double FrameSeconds() const { return frameSeconds_; }

private:
    // Time that has passed since the last frame began and is not on the runtime's clock yet.
    double Unaccounted(double now) const;

    double frameSeconds_;
    std::optional<double> lastFrame_;
    double slept_ = 0; // handed over since the last frame began
};

} // namespace platform
