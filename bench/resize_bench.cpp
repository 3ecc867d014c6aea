// Frames after the window changed size, on the title and on the play screen, around a height of
// 960 and 1920 pixels (a 9:16 view, as the desktop gives). A lone resize (the height stepped by 16
// pixels after a quiet moment): every picture drawn for the screen's pixel size is drawn again,
// shared out over frames by the desktop's frame budget; the figure is the slowest of those frames,
// with how many it took. A frame while a window edge is dragged (a new height every frame): the
// pictures are only stretched until the size holds still.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "content/GameSettings.h"
#include "content/board/LineTable.h"
#include "content/scenes/GameScenes.h"
#include "content/ui/ScreenArt.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "platform/common/FramePacer.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

struct Game {
    platform::HeadlessBackend backend{[] {
        platform::HeadlessBackend::Options o;
        o.resourceRoot = BRISVAN_SOURCE_DIR;
        return o;
    }()};
    engine::Runtime rt{backend.Services()};

    Game(float height, bool play) {
        engine::Log::SetQuiet(true);
        rt.SetScreenSize({height * 9 / 16, height});
        Brisvan::RegisterGameScenes(rt, {Brisvan::LoadGameSettings(&backend.Resources()), {}});
        rt.LoadSceneNow(Brisvan::kStartScene);
        while (rt.ActiveSceneName() != Brisvan::kMainScene)
            rt.Frame(1.0 / 60);
        if (play) {
            Brisvan::GameManager::Instance()->SelectedMode = Brisvan::GameMode::Classic;
            Brisvan::LevelManager::Instance()->SelectedClassicLevel = 185;
            rt.LoadScene(Brisvan::kPlayScene);
        }
        for (int i = 0; i < 90; ++i)
            rt.Frame(1.0 / 60);
    }
    ~Game() {
        rt.Clear();
        rt.GetMainThreadQueue().Drain();
    }
};

// The height stepped back and forth by 16 pixels.
struct Heights {
    float around;
    bool taller = false;
    engine::Vec2 Next() {
        taller = !taller;
        const float h = taller ? around + 16 : around;
        return {h * 9 / 16, h};
    }
};

// Pictures still waiting for the frame budget, or tiles still to move to their new drawing.
bool Waiting(const engine::Runtime& rt) {
    const auto arts = rt.FindObjectsOfType<Brisvan::ScreenArt>();
    const auto tables = rt.FindObjectsOfType<Brisvan::LineTableKeeper>();
    return std::any_of(arts.begin(), arts.end(), [](const Brisvan::ScreenArt* a) { return a->Waiting(); }) ||
           std::any_of(tables.begin(), tables.end(), [](const Brisvan::LineTableKeeper* k) { return k->Drawing() != 0; });
}

void LoneResize(benchmark::State& state, bool play) {
    Heights heights{static_cast<float>(state.range(0))};
    Game game(heights.around, play);
    game.rt.GetFrameBudget().SetSecondsPerFrame(platform::FramePacer::kSpreadSecondsPerFrame);
    int frames = 0;
    for (auto _ : state) {
        game.rt.AddIdleTime(1); // a quiet moment since the last change
        game.rt.SetScreenSize(heights.Next());
        double slowest = 0;
        for (int f = 0; f == 0 || (Waiting(game.rt) && f < 600); ++f, ++frames) {
            const auto start = std::chrono::steady_clock::now();
            game.rt.Frame(1.0 / 60);
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(slowest);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void Dragged(benchmark::State& state, bool play) {
    Heights heights{static_cast<float>(state.range(0))};
    Game game(heights.around, play);
    for (auto _ : state) {
        game.rt.SetScreenSize(heights.Next());
        game.rt.Frame(1.0 / 60);
    }
}

void BM_LoneResizeFrameTitle(benchmark::State& state) {
    LoneResize(state, false);
}
void BM_LoneResizeFramePlay(benchmark::State& state) {
    LoneResize(state, true);
}
void BM_DraggedFrameTitle(benchmark::State& state) {
    Dragged(state, false);
}
void BM_DraggedFramePlay(benchmark::State& state) {
    Dragged(state, true);
}
BENCHMARK(BM_LoneResizeFrameTitle)->Arg(960)->Arg(1920)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoneResizeFramePlay)->Arg(960)->Arg(1920)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraggedFrameTitle)->Arg(960)->Arg(1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DraggedFramePlay)->Arg(960)->Arg(1920)->Unit(benchmark::kMicrosecond);

} // namespace
