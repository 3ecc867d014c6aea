// Where one voice of a sound output stands in its clip, on a clock of seconds: playing since a
// start, paused at a place, or stopped; looping or once. An output that starts clips at any
// offset (the browser's) keeps one per voice, so it can say whether a voice still plays, resume
// where a pause left off and, when the output comes late, start each clip where it would be by
// now.
#pragma once

namespace platform {

class VoiceClock {
public:
    // From the start of a clip of `length` seconds; a clip of no length never plays.
    void Start(double now, double length, bool loop);
    void Stop();
    // True when it was playing and now holds its place.
    bool Pause(double now);
    // True when it was paused and now plays on from its place.
    bool Resume(double now);
    // Leaving a loop makes the pass under way the last; a clip that ended stays ended.
    void SetLoop(double now, bool loop);

    bool Playing(double now) const;
    bool Paused() const { return state_ == State::Paused; }
    bool Loop() const { return loop_; }
    // Seconds into the clip: within the pass under way while looping, the held place while
    // paused, 0 when stopped or ended.
    double Place(double now) const;

private:
    enum class State { Stopped, Playing, Paused };
    // A clip ends within this margin of its length, so rounding in the clock cannot keep a
    // finished one alive.
    static constexpr double kEndMargin = 1e-6;

    double Elapsed(double now) const;
    void Settle(double now); // an ended clip becomes stopped

    State state_ = State::Stopped;
    double length_ = 0;
    bool loop_ = false;
    double startedAt_ = 0; // the clock when the clip was at 0, while playing
    double held_ = 0;      // the place kept while paused
};

} // namespace platform
