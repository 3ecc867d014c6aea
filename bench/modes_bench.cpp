// The modes' boards as the play screen asks for them, generation and the cut to the tiles
// included: the daily's board of each weekday (arg 1 = Monday … 7 = Sunday) over a year of that
// weekday, and the endless run's board at each step. median_ms and worst_ms are over the days or
// runs, since some seeds need repairs or a second seed; the browser has no thread to hide them in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/services/Log.h"
#include "game/modes/DailyLevels.h"
#include "game/modes/EndlessRun.h"
#include "game/modes/GeneratedBoard.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Make> void Measure(benchmark::State& state, int boards, Make make) {
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < boards; ++i) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(make(i));
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}

void BM_DailyBoard(benchmark::State& state) {
    engine::LogCapture quiet;
    // The first such weekday of 2025, then every week of the year.
    const int weekday = static_cast<int>(state.range(0));
    Brisvan::Date first{std::chrono::year{2025}, std::chrono::month{1}, std::chrono::day{1}};
    while (Brisvan::IsoWeekday(first) != weekday)
        first = Brisvan::AddDays(first, 1);
    Measure(state, 52,
            [&](int week) { return Brisvan::DailyLevels::Board(Brisvan::AddDays(first, 7 * week)); });
}
BENCHMARK(BM_DailyBoard)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EndlessBoard(benchmark::State& state) {
    engine::LogCapture quiet;
    const int count = static_cast<int>(state.range(0)) * Brisvan::kClearsPerStep;
    Measure(state, 50, [&](int run) {
        return Brisvan::GenerateBoard(
            Brisvan::EndlessOptions(static_cast<std::uint32_t>(run) * 7919u, count));
    });
}
BENCHMARK(BM_EndlessBoard)
    ->DenseRange(0, static_cast<int>(Brisvan::kEndlessSteps.size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
