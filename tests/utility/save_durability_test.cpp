// A write interrupted at any moment leaves a store that loads, with every key holding a value
// that was written: a child writing in a tight loop is killed with SIGKILL, 200 times.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "platform/common/FilePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kKeys = 5;

[[noreturn]] void WriteForever(const std::filesystem::path& folder) {
    platform::FilePreferenceStore store(folder);
    // Key k only ever holds k + kKeys * n, so a reader can tell a written value from garbage.
    for (int n = store.GetInt("K0", 0) / kKeys + 1;; ++n)
        for (int k = 0; k < kKeys; ++k) {
            store.SetInt("K" + std::to_string(k), k + kKeys * n);
            store.Flush();
        }
}

TEST(SaveDurability, KilledWritersNeverLeaveATornStore) {
    engine::Log::SetQuiet(true);
    testing_support::TempFolder tmp;
    const auto folder = tmp / "brisvan2";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pause(0, 15000); // microseconds
    int sawValues = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(folder);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::LogCapture log;
        platform::FilePreferenceStore store(folder);
        ASSERT_FALSE(log.Contains("corrupt")) << "round " << round;
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "K" + std::to_string(k);
            if (!store.HasKey(key)) continue; // killed before its first write
            const int v = store.GetInt(key, -1);
            ASSERT_EQ(v % kKeys, k) << key << " holds " << v << " in round " << round;
            ASSERT_GT(v, 0);
            ++sawValues;
        }
    }
    EXPECT_GT(sawValues, 0); // the writers did get writes through
}

} // namespace
