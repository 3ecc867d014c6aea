// Loading the shipped level catalogue: reading LevelData/classicinfo and parsing every entry, as
// the level manager does at start-up.
#include <benchmark/benchmark.h>

#include "game/levels/LevelDocuments.h"
#include "platform/common/FolderResources.h"

namespace {

void BM_CatalogueLoad(benchmark::State& state) {
    platform::FolderResources resources(BRISVAN_SOURCE_DIR);
    std::size_t levels = 0;
    for (auto _ : state) {
        auto catalogue = Brisvan::LoadCatalogue(resources);
        levels = catalogue.ok() ? catalogue.value->size() : 0;
        benchmark::DoNotOptimize(catalogue);
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
