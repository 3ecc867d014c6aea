// Frames after the window changed size, on the title and on the play screen, around a height of
// 960 and 1920 pixels (a 9:16 view, as the desktop gives). A lone resize (the height stepped by 16
// pixels after a quiet moment): every picture drawn for the screen's pixel size is drawn again in
// that frame. A frame while a window edge is dragged (a new height every frame): the pictures are
// only stretched until the size holds still.
#include <benchmark/benchmark.h>

#include "content/GameSettings.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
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

void LoneResize(benchmark::State& state, bool play) {
    Heights heights{static_cast<float>(state.range(0))};
    Game game(heights.around, play);
    for (auto _ : state) {
        state.PauseTiming();
        game.rt.AddIdleTime(1); // a quiet moment since the last change
        state.ResumeTiming();
        game.rt.SetScreenSize(heights.Next());
        game.rt.Frame(1.0 / 60);
    }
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
BENCHMARK(BM_LoneResizeFrameTitle)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoneResizeFramePlay)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraggedFrameTitle)->Arg(960)->Arg(1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DraggedFramePlay)->Arg(960)->Arg(1920)->Unit(benchmark::kMicrosecond);

} // namespace
