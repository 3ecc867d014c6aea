// What the game's sounds cost at start: each effect, the music rendered at either sample rate,
// and the music read back from its cache, which is what every start after the first pays.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

#include "bench/BenchFolder.h"
#include "content/audio/ClipCache.h"
#include "content/audio/GameSounds.h"
#include "engine/services/Log.h"

namespace {

using Brisvan::AudioSourceClip;
namespace Sound = Brisvan::Sound;

void BM_Effect(benchmark::State& state) {
    const auto clip = static_cast<AudioSourceClip>(state.range(0));
    state.SetLabel(std::string(Brisvan::AudioSourceClipName(clip)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Sound::MakeEffect(clip));
}
BENCHMARK(BM_Effect)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_MusicRender(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Sound::MakeMusic(rate));
}
BENCHMARK(BM_MusicRender)->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

void BM_MusicCacheRead(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BenchFolder folder;
    const Sound::ClipCache cache(folder.path / "music.bvsound", Sound::MusicRecipeKey());
    cache.Write(Sound::MakeMusic());
    for (auto _ : state) {
        auto loaded = cache.Read("Music");
        if (loaded.status != Sound::ClipCache::Status::Read) state.SkipWithError("cache not read");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_MusicCacheRead)->Unit(benchmark::kMillisecond);

void BM_MusicCacheWrite(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BenchFolder folder;
    const Sound::ClipCache cache(folder.path / "music.bvsound", Sound::MusicRecipeKey());
    const engine::AudioClip music = Sound::MakeMusic();
    for (auto _ : state)
        if (!cache.Write(music)) state.SkipWithError("cache not written");
}
BENCHMARK(BM_MusicCacheWrite)->Unit(benchmark::kMillisecond);

// Every clip the sound manager gets, the music from a warm cache: the work of a usual start (on a
// worker thread in the desktop game).
void BM_MakeGameSoundsWarm(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BenchFolder folder;
    Sound::MakeGameSounds(folder.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(Sound::MakeGameSounds(folder.path));
}
BENCHMARK(BM_MakeGameSoundsWarm)->Unit(benchmark::kMillisecond);

} // namespace
