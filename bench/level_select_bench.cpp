// The level select with the whole 300-level pack: opening it from the title (the scene built,
// its first frame run and drawn by a fresh software raster, so every text and picture is made
// anew), and one frame while a finger drags the list up and down, drawn by the headless software
// renderer at 540 × 960. Targets: open under 50 ms, a scrolling frame under 4 ms.
#include <benchmark/benchmark.h>

#include "content/GameSettings.h"
#include "content/automation/GameState.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/services/Log.h"
#include "game/levels/LevelManager.h"
#include "game/screens/LevelSelectController.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/raster/OffscreenRaster.h"

namespace {

struct Title {
    platform::HeadlessBackend backend{[] {
        platform::HeadlessBackend::Options o;
        o.resourceRoot = BRISVAN_SOURCE_DIR;
        o.screenSize = {540, 960};
        return o;
    }()};
    engine::Runtime rt{backend.Services()};

    Title() {
        engine::Log::SetQuiet(true);
        rt.SetScreenSize({540, 960});
        // Halfway through the pack: every kind of mark on the way.
        rt.GetServices().Prefs().SetInt("SAVED_LEVEL_CL", 150);
        Brisvan::RegisterGameScenes(rt, {Brisvan::LoadGameSettings(&backend.Resources()), {}});
        rt.LoadSceneNow(Brisvan::kStartScene);
        while (rt.ActiveSceneName() != Brisvan::kMainScene)
            rt.Frame(1.0 / 60);
    }
    ~Title() {
        rt.Clear();
        rt.GetMainThreadQueue().Drain();
    }
};

void BM_LevelSelectOpen(benchmark::State& state) {
    Title title;
    for (auto _ : state) {
        title.rt.LoadScene(Brisvan::kLevelScene);
        title.rt.Frame(1.0 / 60); // built at the frame's end
        title.rt.Frame(1.0 / 60); // its first run
        platform::OffscreenRaster raster;
        benchmark::DoNotOptimize(raster.Draw(engine::BuildDrawList(title.rt)));
        state.PauseTiming();
        if (!Brisvan::LevelSelectController::Instance() ||
            Brisvan::LevelSelectController::Instance()->Marks.size() < 300)
            state.SkipWithError("the level select did not open on the whole pack");
        title.rt.LoadScene(Brisvan::kMainScene);
        title.rt.Frame(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelSelectOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// A catalogue of `state.range(0)` chapters of one level each: opening the select stays linear in
// levels and chapters. Target: 20,000 under 100 ms.
void BM_LevelSelectOpenOneLevelChapters(benchmark::State& state) {
    Title title;
    Brisvan::LevelManager* levels = Brisvan::LevelManager::Instance();
    if (!levels || !levels->ClassicInfos || levels->ClassicInfos->empty()) {
        state.SkipWithError("no catalogue to copy from");
        return;
    }
    const Brisvan::LData board = levels->ClassicInfos->front();
    std::vector<Brisvan::LData> chapters(static_cast<std::size_t>(state.range(0)), board);
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        chapters[i].l = static_cast<int>(i) + 1;
        chapters[i].c = static_cast<int>(i) + 1;
    }
    levels->ClassicInfos = std::move(chapters);
    for (auto _ : state) {
        title.rt.LoadScene(Brisvan::kLevelScene);
        title.rt.Frame(1.0 / 60); // built at the frame's end
        title.rt.Frame(1.0 / 60); // its first run
        platform::OffscreenRaster raster;
        benchmark::DoNotOptimize(raster.Draw(engine::BuildDrawList(title.rt)));
        state.PauseTiming();
        const auto* select = Brisvan::LevelSelectController::Instance();
        if (!select || select->Chapters.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("the level select did not open on every chapter");
        title.rt.LoadScene(Brisvan::kMainScene);
        title.rt.Frame(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelSelectOpenOneLevelChapters)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_LevelSelectScrollFrame540x960(benchmark::State& state) {
    Title title;
    engine::Runtime& rt = title.rt;
    rt.LoadScene(Brisvan::kLevelScene);
    for (int i = 0; i < 40; ++i)
        rt.Frame(1.0 / 60); // the cover gone
    // A finger held on the list, moving 30 reference pixels a frame, turning every 90 frames.
    using Kind = engine::PointerEvent::Kind;
    const engine::Vec2 low = Brisvan::ReferenceToScreen(rt, {540, 1700});
    const float perFrame = Brisvan::ReferenceToScreen(rt, {540, 1670}).y - low.y;
    engine::Vec2 at = low;
    rt.GetInput().Push({Kind::MouseMove, at});
    rt.GetInput().Push({Kind::MouseDown, at});
    rt.Frame(1.0 / 60);
    for (int i = 0; i < 3; ++i) { // past the start of a drag
        at.y += perFrame;
        rt.GetInput().Push({Kind::MouseMove, at});
        rt.Frame(1.0 / 60);
    }
    int frame = 0;
    for (auto _ : state) {
        const float direction = (frame++ / 90) % 2 == 0 ? 1.0f : -1.0f;
        at.y += perFrame * direction;
        rt.GetInput().Push({Kind::MouseMove, at});
        rt.Frame(1.0 / 60);
        benchmark::DoNotOptimize(title.backend.Renderer().Capture(rt));
    }
    const auto* select = Brisvan::LevelSelectController::Instance();
    if (!select || !select->Motion().Dragging()) state.SkipWithError("the list was not being dragged");
}
BENCHMARK(BM_LevelSelectScrollFrame540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

} // namespace
