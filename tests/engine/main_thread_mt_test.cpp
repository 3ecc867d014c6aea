// Work posted from other threads runs on the main thread, in the next frame, in order.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

TEST(MainThreadQueue, WorkFromManyThreadsRunsOnTheMainThreadInTheNextFrame) {
    engine::Runtime rt;
    const std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> posted{0};
    std::vector<int> seen; // touched on the main thread only
    bool offMain = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                rt.GetMainThreadQueue().Post([&, t, i] {
                    offMain |= std::this_thread::get_id() != mainId;
                    seen.push_back(t * 1000 + i);
                });
                ++posted;
            }
        });
    while (posted < 400) rt.Frame(1.0 / 60);
    for (auto& th : threads) th.join();
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(offMain);
    ASSERT_EQ(seen.size(), 400u);
    // Each thread's work keeps its own order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : seen)
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
    }
}

} // namespace
