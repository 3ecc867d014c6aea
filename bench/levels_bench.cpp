// The level tools' speed: solving and grading the whole Classic pack, solving 8 x 8 boards with diagonals one
// by one (worst_ms is the slowest board), and generating a uniquely solvable 8 x 8 board
// (median_ms over seeds, since some seeds need many repairs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/board/Rotation.h"
#include "tools/lib/Documents.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Grader.h"
#include "game/puzzles/Solver.h"

namespace {

using Brisvan::SlotRecord;
using namespace Brisvan;
using namespace Brisvan::Tools;
using Clock = std::chrono::steady_clock;

// The pack's boards, each shuffled as the game shuffles a new board.
std::vector<std::pair<Brisvan::BData, std::vector<SlotRecord>>> ShuffledPack() {
    std::vector<std::pair<Brisvan::BData, std::vector<SlotRecord>>> boards;
    const auto folder = SourcePackFolder() / "Classic";
    // There is no upper limit: the loop ends at the first number whose file cannot be read. Levels
    // must be numbered from 1 without gaps; if 5.json were missing, the pack would hold four
    // boards.
    for (int level = 1;; ++level) {
        auto board = ReadBoardFile(folder / (std::to_string(level) + ".json"));
        if (!board.ok()) break;
        // The slots are taken out before the board is moved into the list below; after the move it
        // could no longer be read.
        std::vector<SlotRecord> slots = SlotsOf(board.value());
        // Seeding with the level number gives each board the same shuffle on every run, so timings
        // can be compared between runs.
        engine::RandomSource random(static_cast<std::uint32_t>(level));
        for (SlotRecord& slot : slots)
            Brisvan::RotateRand(slot, Brisvan::DrawShuffleTurns(random));
        boards.emplace_back(std::move(board).value(), std::move(slots));
    }
    return boards;
}

// Keeps the fraction: 1500 microseconds become 1.5, where a cast to whole milliseconds would give
// 1.
double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes its own copy, so sorting leaves the caller's order alone. With an even count it returns
// the upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The pack is read and shuffled before the loop, so one iteration times the solving of all the
// boards and no file reading.
void BM_SolveWholePack(benchmark::State& state) {
    const auto pack = ShuffledPack();
    for (auto _ : state)
        for (const auto& board : pack)
            benchmark::DoNotOptimize(Solve(board.second, 2));
    // Shows how many boards a time stands for, as it depends on how many files were found.
    state.counters["boards"] = static_cast<double>(pack.size());
}
BENCHMARK(BM_SolveWholePack)->Unit(benchmark::kMillisecond);

// What the pack check spends on the curve: every board read the way a player reads it.
void BM_GradeWholePack(benchmark::State& state) {
    const auto pack = ShuffledPack();
    for (auto _ : state)
        for (const auto& board : pack)
            benchmark::DoNotOptimize(GradeBoard(board.second));
    state.counters["boards"] = static_cast<double>(pack.size());
}
BENCHMARK(BM_GradeWholePack)->Unit(benchmark::kMillisecond);

void BM_Solve8x8WithDiagonals(benchmark::State& state) {
    // The pack's 8 x 8 boards, and diagonal-only ones (the hardest kind to pin down) made here.
    std::vector<std::vector<SlotRecord>> boards;
    // Keeps a pack board only if it is 8 x 8 and at least one slot has a diagonal stub. The slots
    // are copied because the pack itself is gone once this loop ends.
    for (const auto& [data, slots] : ShuffledPack()) {
        const bool diagonal = std::any_of(slots.begin(), slots.end(), [](const SlotRecord& s) {
            return s.Flags.cul || s.Flags.cur || s.Flags.cdl || s.Flags.cdr;
        });
        if (data.h == 8 && data.v == 8 && diagonal) boards.push_back(slots);
    }
    GenerateOptions options;
    options.width = options.height = 8;
    options.mix = StubMix::Diagonal;
    options.fill = 0.6;
    // Twenty fixed seeds, so the set is the same each time. Even seeds switch junctions on, which
    // gives ten boards with them and ten without. The same seed then drives the shuffle.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        options.seed = seed;
        options.junctions = seed % 2 == 0;
        std::vector<SlotRecord> slots = SlotsOf(Generate(options).value());
        engine::RandomSource random(seed);
        for (SlotRecord& slot : slots)
            Brisvan::RotateRand(slot, Brisvan::DrawShuffleTurns(random));
        boards.push_back(std::move(slots));
    }
    // Kept across all iterations and never reset, so a single slow solve in any pass sets it.
    double worst = 0;
    for (auto _ : state) {
        for (const auto& slots : boards) {
            // The benchmark's own time covers a pass over all the boards; this inner clock picks
            // out single ones.
            const auto start = Clock::now();
            benchmark::DoNotOptimize(Solve(slots, 2));
            worst = std::max(worst, Milliseconds(Clock::now() - start));
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_Solve8x8WithDiagonals)->Unit(benchmark::kMillisecond);

// The shared body of the three generating benchmarks below, which differ only in the mix of stubs.
void Generate8x8(benchmark::State& state, StubMix mix) {
    engine::Log::SetQuiet(true);
    GenerateOptions options;
    options.width = options.height = 8;
    options.mix = mix;
    options.junctions = true;
    std::vector<double> times;
    // Counts on through the iterations, so each one generates from a new seed: three iterations
    // use 1, 2 and 3. The median and the worst time therefore depend on how many iterations are
    // run.
    std::uint32_t seed = 0;
    for (auto _ : state) {
        options.seed = ++seed;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Generate(options));
        times.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["median_ms"] = Median(times);
    // Needs at least one time in the list, which the loop above provides as it runs at least once.
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
}

// A benchmark is registered as a function of the state alone, so each mix gets a small function
// that passes it on.
void BM_Generate8x8Mixed(benchmark::State& state) {
    Generate8x8(state, StubMix::Mixed);
}
BENCHMARK(BM_Generate8x8Mixed)->Unit(benchmark::kMillisecond);

void BM_Generate8x8Diagonal(benchmark::State& state) {
    Generate8x8(state, StubMix::Diagonal);
}
BENCHMARK(BM_Generate8x8Diagonal)->Unit(benchmark::kMillisecond);

void BM_Generate8x8Straight(benchmark::State& state) {
    Generate8x8(state, StubMix::Straight);
}
BENCHMARK(BM_Generate8x8Straight)->Unit(benchmark::kMillisecond);

} // namespace
