/*
 * Keeps one offset within its range while a drag, a glide or a target moves it. A drag records
 * timed samples, and EndDrag turns them into a velocity; Step then advances the offset, putting a
 * target before a glide and doing nothing during a drag.
 */
#include "game/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace Brisvan {

float ScrollMotion::Clamp(float offset) const {
    // std::clamp would let a NaN through, so anything not finite becomes 0.
    return std::isfinite(offset) ? std::clamp(offset, 0.0f, max_) : 0.0f;
}

void ScrollMotion::SetMax(float max) {
    max_ = std::isfinite(max) ? std::max(max, 0.0f) : 0.0f;
    offset_ = Clamp(offset_);
    if (target_) target_ = Clamp(*target_);
}

void ScrollMotion::JumpTo(float offset) {
    offset_ = Clamp(offset);
    velocity_ = 0;
    target_.reset();
}

void ScrollMotion::BeginDrag(double now) {
    dragging_ = true;
    velocity_ = 0;
    target_.reset();
    dragStart_ = offset_;
    samples_.assign(1, {now, offset_});
}

void ScrollMotion::DragTo(float moved, double now) {
    if (!dragging_) return;
    offset_ = Clamp(dragStart_ + moved);
    samples_.push_back({now, offset_});
    while (samples_.size() > 2 && now - samples_.front().time > kSampleSeconds) samples_.pop_front();
}

void ScrollMotion::EndDrag(double now) {
    if (!dragging_) return;
    dragging_ = false;
    velocity_ = 0;
    while (samples_.size() > 1 && now - samples_.front().time > kSampleSeconds) samples_.pop_front();
    // With no move in the last 0.1 s a single sample is left, and the velocity stays 0.
    if (samples_.size() < 2) return;
    const double span = now - samples_.front().time;
    if (span <= 0) return;
    const float speed = static_cast<float>((samples_.back().offset - samples_.front().offset) / span);
    if (std::abs(speed) >= kStopSpeed && std::isfinite(speed)) velocity_ = speed;
    samples_.clear();
}

void ScrollMotion::GlideTo(float offset) {
    velocity_ = 0;
    target_ = Clamp(offset);
    if (std::abs(*target_ - offset_) < 0.5f) {
        offset_ = *target_;
        target_.reset();
    }
}

void ScrollMotion::Step(float seconds) {
    if (dragging_ || !(seconds > 0)) return;
    if (target_) {
        // The exponential makes the result independent of the frame rate: 0.1 s covers about 75%
        // of the remaining way, in one step or in two.
        offset_ += (*target_ - offset_) * (1 - std::exp(-kTargetRate * seconds));
        if (std::abs(*target_ - offset_) < 0.5f) {
            offset_ = *target_;
            target_.reset();
        }
        return;
    }
    if (velocity_ == 0) return;
    // The distance of the exponential slowing over this step, exactly.
    const float rate = -std::log(kKeptPerSecond);
    const float kept = std::exp(-rate * seconds);
    // At a speed of 1000, one second moves the offset by about 432 and leaves a speed of 135.
    offset_ += velocity_ * (1 - kept) / rate;
    velocity_ *= kept;
    const float clamped = Clamp(offset_);
    if (clamped != offset_ || std::abs(velocity_) < kStopSpeed) velocity_ = 0; // an end stops it
    offset_ = clamped;
}

} // namespace Brisvan
