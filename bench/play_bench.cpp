// The play screen with an 8 × 8 board (level 185, 49 tiles) while tiles turn and the clear plays:
// one frame's logic and animation, one frame drawn by the headless software renderer at 540 × 960,
// and the whole start-up to the first title frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/GameSettings.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Log.h"
#include "game/board/BoardBase.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/PlayController.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

struct PlayScreen {
    platform::HeadlessBackend backend{[] {
        platform::HeadlessBackend::Options o;
        o.resourceRoot = BRISVAN_SOURCE_DIR;
        o.screenSize = {540, 960};
        return o;
    }()};
    engine::Runtime rt{backend.Services()};
    int frame = 0;

    PlayScreen() {
        engine::Log::SetQuiet(true);
        rt.SetScreenSize({540, 960});
        Brisvan::RegisterGameScenes(rt, {Brisvan::LoadGameSettings(&backend.Resources()), {}});
        rt.LoadSceneNow(Brisvan::kStartScene);
        while (rt.ActiveSceneName() != Brisvan::kMainScene) rt.Frame(1.0 / 60);
        Brisvan::GameManager::Instance()->SelectedMode = Brisvan::GameMode::Classic;
        Brisvan::LevelManager::Instance()->SelectedClassicLevel = 185;
        rt.LoadScene(Brisvan::kPlayScene);
        for (int i = 0; i < 90; ++i) rt.Frame(1.0 / 60);
    }
    ~PlayScreen() {
        rt.Clear();
        rt.GetMainThreadQueue().Drain();
    }
    // Every few frames a tile is pressed; every few seconds the clear plays.
    void Frame() {
        ++frame;
        Brisvan::PlayController* play = Brisvan::PlayController::Instance();
        Brisvan::BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
        if (board && frame % 6 == 0 && !board->Slots.empty()) {
            const auto& slot = board->Slots[static_cast<std::size_t>(frame / 6) % board->Slots.size()];
            const engine::Vec2 at = engine::Camera::Main()->WorldToScreenPoint(slot->GetTransform().Position()).XY();
            rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, at});
            rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, at});
        }
        if (play && frame % 240 == 0) play->ClearEvent(); // the celebration, pull-back and sound
        rt.Frame(1.0 / 60);
    }
};

void BM_PlayFrameLogic8x8(benchmark::State& state) {
    PlayScreen screen;
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_PlayFrameLogic8x8)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlayFrameDrawn540x960(benchmark::State& state) {
    PlayScreen screen;
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.backend.Renderer().Capture(screen.rt));
    }
}
BENCHMARK(BM_PlayFrameDrawn540x960)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Building the start-up scene and every manager, then the frames of the start-up screen (2.1 s
// of game time at 60 frames a second, undrawn) until the title scene is loaded.
void BM_StartupToTitle(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        platform::HeadlessBackend::Options o;
        o.resourceRoot = BRISVAN_SOURCE_DIR;
        platform::HeadlessBackend backend(o);
        engine::Runtime rt(backend.Services());
        rt.SetScreenSize({540, 960});
        Brisvan::RegisterGameScenes(rt, {Brisvan::LoadGameSettings(&backend.Resources()), {}});
        rt.LoadSceneNow(Brisvan::kStartScene);
        while (rt.ActiveSceneName() != Brisvan::kMainScene) rt.Frame(1.0 / 60);
        rt.Frame(1.0 / 60);
        state.PauseTiming();
        rt.Clear();
        rt.GetMainThreadQueue().Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
