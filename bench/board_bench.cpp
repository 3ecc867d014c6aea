// The board's hot paths: the clear check of a full 8 × 8 and 12 × 12 board (count every meeting
// in the board's state, apply the rule; it grows with the number of slots, not its square) and building a
// level: parse its document, place the board, lay it out and shuffle it (no drawing).
#include <benchmark/benchmark.h>

#include <string>

#include "content/board/BoardTemplates.h"
#include "content/board/LineTable.h"
#include "content/settings/SettingsManagers.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Log.h"
#include "game/board/BoardRules.h"
#include "game/board/ClassicBoard.h"
#include "game/board/LineController.h"
#include "game/levels/BoardPlacement.h"
#include "game/screens/PlayController.h"

namespace {

// A side × side board of crosses of straight and diagonal stubs, each meeting all its neighbours.
std::string FullBoard(int side = 8) {
    const std::string n = std::to_string(side);
    std::string json = R"({"h":)" + n + R"(,"v":)" + n + R"(,"s":1,"sl":[)";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            json +=
                std::string(x + y ? "," : "") + "{\"x\":" + std::to_string(x) +
                ",\"y\":" + std::to_string(y) +
                R"(,"t":3,"cu":true,"cd":true,"cl":true,"cr":true,"cul":true,"cur":true,"cdl":true,"cdr":true})";
    return json + "]}";
}

struct Scene {
    engine::Runtime rt;
    engine::Template boardTemplate = Brisvan::MakeBoardTemplate();
    engine::Template slotTemplate = Brisvan::MakeSlotTemplate();
    Scene() {
        engine::Log::SetQuiet(true);
        rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        Brisvan::FillLineSprites(*rt.CreateObject("Lines")->AddComponent<Brisvan::LineController>(), 16);
        rt.CreateObject("PlayController")->AddComponent<Brisvan::PlayController>();
        // As in the game: the managers the tiles' colours and sounds ask for.
        Brisvan::AddSettingsManagers(*rt.CreateObject("Managers"), 4);
    }
    Brisvan::ClassicBoard* Place(const std::string& json) {
        auto data = engine::ReadRecord<Brisvan::BData>(json);
        data.value().name = "bench";
        return Brisvan::PlaceClassicBoard(rt, data.value(), boardTemplate, slotTemplate);
    }
};

// The check a completed tap runs, on a copy of a placed board's state (the same records and index).
void BM_ClearCheck(benchmark::State& state) {
    Scene scene;
    Brisvan::ClassicBoard* board = scene.Place(FullBoard(static_cast<int>(state.range(0))));
    board->Init();
    Brisvan::BoardState check = board->State();
    for (auto _ : state)
        benchmark::DoNotOptimize(Brisvan::ClearVerdict(check));
}
BENCHMARK(BM_ClearCheck)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_ParsePlaceInit8x8(benchmark::State& state) {
    Scene scene;
    const std::string json = FullBoard();
    for (auto _ : state) {
        Brisvan::ClassicBoard* board = scene.Place(json);
        board->Init();
        state.PauseTiming();
        scene.rt.Destroy(&board->GetObject());
        scene.rt.Frame(1.0 / 60); // sweeps the board and settles the shuffle's zero-length turns
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParsePlaceInit8x8)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Drawing the table of line pictures for one cell size: what a change of board size or window
// size costs, in total (the game spreads it over frames).
void BM_DrawLineSet(benchmark::State& state) {
    engine::Runtime rt;
    auto* lines = rt.CreateObject("Lines")->AddComponent<Brisvan::LineController>();
    int flip = 0;
    for (auto _ : state)
        Brisvan::FillLineSprites(*lines, static_cast<int>(state.range(0)) + (flip ^= 1));
}
BENCHMARK(BM_DrawLineSet)->Arg(57)->Arg(88)->Arg(114)->Unit(benchmark::kMillisecond);
