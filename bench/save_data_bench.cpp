// One durable preference write (set, flush to disk, read back) and one read, through the game's
// wrapper over the desktop store.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/common/FilePreferenceStore.h"
#include "utility/save/SaveData.h"

namespace {

// Member order matters: store is opened on folder and runtime is handed a pointer to store, so
// each must exist before the next. The benchmarks only keep an instance alive; the static SaveData
// calls take no store and reach this one through runtime.
struct StoreOnDisk {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "brisvan2-bench-prefs";
    platform::FilePreferenceStore store{folder};
    engine::Runtime runtime{[this] {
        engine::ServiceParts s;
        s.prefs = &store;
        return s;
    }()};
    ~StoreOnDisk() { std::filesystem::remove_all(folder); }
};

void BM_SaveDataSetInt(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    StoreOnDisk disk;
    int level = 0;
    // The value rises by one each pass (1, 2, 3), so no write repeats the one before.
    for (auto _ : state) benchmark::DoNotOptimize(Orvik::Save::SaveData::SetInt("SAVED_LEVEL_CL", ++level));
}
BENCHMARK(BM_SaveDataSetInt)->Unit(benchmark::kMicrosecond);

void BM_SaveDataGetInt(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    StoreOnDisk disk;
    // Stored before timing starts, so the loop reads a key that exists, not the fallback 0.
    Orvik::Save::SaveData::SetInt("SAVED_LEVEL_CL", 12);
    for (auto _ : state) benchmark::DoNotOptimize(Orvik::Save::SaveData::GetInt("SAVED_LEVEL_CL", 0));
}
BENCHMARK(BM_SaveDataGetInt);

} // namespace
