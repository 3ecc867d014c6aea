/*
 * Times each piece of work on the steady clock and adds it to the frame's total, which Run checks
 * before it starts another.
 */
#include "engine/core/FrameBudget.h"

#include <chrono>

namespace engine {

bool FrameBudget::Run(std::uint64_t frame, const std::function<void()>& work) {
    if (perFrame_ <= 0) {
        work();
        return true;
    }
    // With 0.004 s allowed, two pieces of 0.003 s run and the third waits, as 0.006 is spent.
    if (frame == frame_ && spent_ >= perFrame_) return false;
    Time(frame, work);
    return true;
}

void FrameBudget::RunNow(std::uint64_t frame, const std::function<void()>& work) {
    if (perFrame_ <= 0)
        work();
    else
        Time(frame, work);
}

void FrameBudget::Time(std::uint64_t frame, const std::function<void()>& work) {
    if (frame != frame_) {
        frame_ = frame;
        spent_ = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    work();
    spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace engine
