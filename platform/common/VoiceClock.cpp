/*
 * Works out a voice's place from the caller's clock and a start time, so nothing has to tick. A
 * clip that runs out stays in the Playing state until Settle notices, which is why Pause and
 * SetLoop settle first.
 */
#include "platform/common/VoiceClock.h"

#include <algorithm>
#include <cmath>

namespace platform {

double VoiceClock::Elapsed(double now) const {
    return std::max(0.0, now - startedAt_);
}

bool VoiceClock::Playing(double now) const {
    if (state_ != State::Playing || length_ <= 0) return false;
    return loop_ || Elapsed(now) < length_ - kEndMargin;
}

double VoiceClock::Place(double now) const {
    if (state_ == State::Paused) return held_;
    if (!Playing(now)) return 0;
    return loop_ ? std::fmod(Elapsed(now), length_) : Elapsed(now);
}

void VoiceClock::Settle(double now) {
    if (state_ == State::Playing && !Playing(now)) state_ = State::Stopped;
}

void VoiceClock::Start(double now, double length, bool loop) {
    // An infinite or NaN length counts as zero, so the voice goes straight to Stopped.
    length_ = std::isfinite(length) ? std::max(0.0, length) : 0.0;
    loop_ = loop;
    startedAt_ = now;
    state_ = length_ > 0 ? State::Playing : State::Stopped;
}

void VoiceClock::Stop() {
    state_ = State::Stopped;
}

bool VoiceClock::Pause(double now) {
    Settle(now);
    if (state_ != State::Playing) return false;
    held_ = Place(now);
    state_ = State::Paused;
    return true;
}

bool VoiceClock::Resume(double now) {
    if (state_ != State::Paused) return false;
    state_ = State::Playing;
    // Moves the start so the pause is not counted: held at 3 and resumed at 10, the start becomes
    // 7, and at 12 the place is 5.
    startedAt_ = now - held_;
    return true;
}

void VoiceClock::SetLoop(double now, bool loop) {
    // Without this, turning the loop on would revive a clip that had already ended.
    Settle(now);
    // Counted from the start of the pass under way, which is now the last.
    if (state_ == State::Playing && loop_ && !loop) startedAt_ = now - Place(now);
    // Set last, because Place above must still wrap by the loop. A 4 second clip started at 0 and
    // unlooped at 10 is at 2, so its start becomes 8 and it ends at 12.
    loop_ = loop;
}

} // namespace platform
