// The cost of one preference write as the game makes it (set, then a durable flush) and of a read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

#include "bench/BenchFolder.h"
#include "engine/services/Log.h"
#include "platform/common/FilePreferenceStore.h"

namespace {

// A store holding what the game keeps: the progress and the four option switches.
void Fill(platform::FilePreferenceStore& store) {
    for (const char* key : {"OPTION_MUSIC", "OPTION_SOUND", "OPTION_HAPTIC", "OPTION_DARK"})
        store.SetInt(key, 1);
    store.SetInt("SAVED_LEVEL_CL", 0);
    store.Flush();
}

void BM_PrefsSetIntFlush(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BenchFolder folder;
    platform::FilePreferenceStore store(folder.path);
    Fill(store);
    int level = 0;
    for (auto _ : state) {
        store.SetInt("SAVED_LEVEL_CL", ++level);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_PrefsSetIntFlush)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BenchFolder folder;
    platform::FilePreferenceStore store(folder.path);
    Fill(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("SAVED_LEVEL_CL", 0));
}
BENCHMARK(BM_PrefsGetInt);

} // namespace
