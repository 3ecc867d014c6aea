// Work handed to the main thread from any other thread (an SDK's completion, a loader); the
// runtime runs it at the start of the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }
    // Main thread only.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& work : batch)
            if (work) work();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
