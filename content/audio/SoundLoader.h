// Makes the game's sounds without holding up a frame: on a worker thread, handing them to the
// sound manager on the main thread once done, or (where there are no threads, as in a browser)
// on the main thread a piece at a time from a moment after the first frames are up, a few
// milliseconds a frame. Until then effects are silent and music asked for starts when it arrives.
#pragma once

#include <filesystem>
#include <future>
#include <memory>

#include "content/audio/GameSounds.h"
#include "engine/core/Component.h"

namespace Brisvan::Sound {

class SoundLoader : public engine::Component {
public:
    // Scene data: where the music is cached between runs (empty: rendered every run).
    std::filesystem::path cacheFolder;
    bool onWorkerThread = true;
    // Without a worker: how long after waking the main thread starts on them, and how much of a
    // frame it spends (one piece at least, the largest a few milliseconds on a slow phone), so a
    // frame never waits on the whole music.
    static constexpr double kMainThreadDelay = 0.6;
    static constexpr double kSliceSeconds = 0.004;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override; // waits for the worker: it posts to this runtime

private:
    std::future<void> work_;
    std::unique_ptr<GameSoundsMaker> slices_; // without a worker, from the delay until done
};

} // namespace Brisvan::Sound
