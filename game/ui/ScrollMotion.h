// A scrolled list's offset over time, as plain values: a finger drags it; let go, it glides on at
// the speed it was let go at and slows to a stop; the wheel and the keys glide it to a target.
// The offset stays within 0 … Max (reference pixels down the list).
#pragma once

#include <deque>
#include <optional>

namespace Brisvan {

class ScrollMotion {
public:
    // The share of its speed a glide keeps after one second, and the speed it stops below.
    static constexpr float kKeptPerSecond = 0.135f;
    static constexpr float kStopSpeed = 20;
    // How much of the way to a target is gone in one second (of an exponential approach).
    static constexpr float kTargetRate = 14;
    // Only the finger's last moves give the speed: a pause before letting go stops the glide.
    static constexpr double kSampleSeconds = 0.1;

    float Offset() const { return offset_; }
    float Max() const { return max_; }
    float Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }
    // Gliding, or on its way to a target.
    bool Moving() const { return velocity_ != 0 || target_.has_value(); }

    // The list's length beyond the view; the offset is kept inside it.
    void SetMax(float max);
    // Jumps there at once and stops.
    void JumpTo(float offset);
    // A finger went down: whatever moved stops.
    void BeginDrag(double now);
    // The finger is `moved` reference pixels from where it went down (down the list positive).
    void DragTo(float moved, double now);
    // The finger went up: the glide starts at its last speed.
    void EndDrag(double now);
    // Glides to `offset` (kept inside the list); an earlier target or glide gives way.
    void GlideTo(float offset);
    std::optional<float> Target() const { return target_; }
    // Advances by `seconds`.
    void Step(float seconds);

private:
    float Clamp(float offset) const;

    float offset_ = 0, max_ = 0, velocity_ = 0;
    std::optional<float> target_;
    bool dragging_ = false;
    float dragStart_ = 0;
    struct Sample {
        double time;
        float offset;
    };
    std::deque<Sample> samples_;
};

} // namespace Brisvan
