// Tiles turning on the play screen, as a desktop frame without the window: the 8 x 8 board of
// level 185 at 540 x 960, the keyboard cursor walking it and Space turning each tile it passes, a
// key every 50 ms (the walk bench/desktop.sh sends). Each frame runs the game's logic, builds its
// draw list and paints what changed with SDL's software renderer into an offscreen picture. The
// time per iteration is one walk; the counters give it per turn and the frames' 99th percentile.
// The desktop's own figure adds the X server's share (bench/desktop.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/GameSettings.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/services/Log.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/PlayController.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/raster/OffscreenRaster.h"

namespace {

using engine::Key;

struct Game {
    platform::HeadlessBackend backend{[] {
        platform::HeadlessBackend::Options o;
        o.resourceRoot = BRISVAN_SOURCE_DIR;
        return o;
    }()};
    engine::Runtime rt{backend.Services()};
    platform::OffscreenRaster raster;
    engine::DrawListBuilder drawLists;

    Game() {
        engine::Log::SetQuiet(true);
        rt.SetScreenSize({540, 960});
        Brisvan::RegisterGameScenes(rt, {Brisvan::LoadGameSettings(&backend.Resources()), {}});
        rt.LoadSceneNow(Brisvan::kStartScene);
        while (rt.ActiveSceneName() != Brisvan::kMainScene)
            rt.Frame(1.0 / 60);
        Brisvan::GameManager::Instance()->SelectedMode = Brisvan::GameMode::Classic;
        Brisvan::LevelManager::Instance()->SelectedClassicLevel = 185;
        rt.LoadScene(Brisvan::kPlayScene);
        for (int i = 0; i < 120; ++i)
            Frame();
    }
    ~Game() {
        rt.Clear();
        rt.GetMainThreadQueue().Drain();
    }
    void Frame() {
        rt.Frame(1.0 / 60);
        raster.DrawChanges(drawLists.Build(rt));
    }
    int Moves() const { return Brisvan::PlayController::Instance()->History.Count(); }
};

// The keys of one walk: down onto the board, then four times right along a row and back along
// the next, Space after each step.
std::vector<Key> Walk() {
    std::vector<Key> keys{Key::Down};
    for (int row = 0; row < 4; ++row) {
        for (Key along : {Key::Right, Key::Left}) {
            for (int i = 0; i < 7; ++i)
                keys.insert(keys.end(), {along, Key::Space});
            keys.insert(keys.end(), {Key::Up, Key::Space});
        }
    }
    return keys;
}

void BM_TurnTilesOn8x8(benchmark::State& state) {
    Game game;
    const std::vector<Key> keys = Walk();
    constexpr int kFramesPerKey = 3; // 50 ms at 60 frames a second
    std::vector<double> frames;
    int turns = 0;
    double tail = 0;
    for (auto _ : state) {
        const int before = game.Moves();
        for (Key key : keys) {
            game.rt.GetInput().PushKeyDown(key);
            for (int f = 0; f < kFramesPerKey; ++f) {
                const auto start = std::chrono::steady_clock::now();
                game.Frame();
                frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        }
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < 30; ++f) // the last turns end
            game.Frame();
        tail += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        turns += game.Moves() - before;
    }
    if (turns == 0) {
        state.SkipWithError("no tile turned");
        return;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["turns"] = turns;
    double total = tail;
    for (double f : frames)
        total += f;
    state.counters["ms_per_turn"] = total / turns;
    state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100];
}
BENCHMARK(BM_TurnTilesOn8x8)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace
