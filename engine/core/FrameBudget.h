// Work that may wait a frame or two (pictures drawn again for a new screen size) shares out a few
// milliseconds of each frame, so that no frame stalls for all of it at once. Without a limit (the
// default, which the headless backend keeps) every piece runs when asked, so tests see it at once.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class FrameBudget {
public:
    // Seconds of such work a frame may take; 0 for no limit.
    void SetSecondsPerFrame(double seconds) { perFrame_ = seconds > 0 ? seconds : 0; }
    double SecondsPerFrame() const { return perFrame_; }

    // Runs `work` now and returns true while frame `frame` still has time for it (its first piece
    // always does, so the work gets done however long one piece takes); false when it must wait
    // for a later frame.
    bool Run(std::uint64_t frame, const std::function<void()>& work);
    // Runs `work` now whatever frame `frame` has left, for work that cannot wait, and counts its
    // time, so that the pieces after it in the frame wait for a later one.
    void RunNow(std::uint64_t frame, const std::function<void()>& work);

private:
    void Time(std::uint64_t frame, const std::function<void()>& work);

    double perFrame_ = 0;
    std::uint64_t frame_ = 0;
    double spent_ = 0; // seconds taken in `frame_`
};

} // namespace engine
