// Makes the game's sounds without holding up the first frame: on a worker thread, handing them to
// the sound manager on the main thread once done, or (where there are no threads, as in a browser)
// on the main thread a moment after the first frames are up. Until then effects are silent and
// music asked for starts when it arrives.
#pragma once

#include <filesystem>
#include <future>

#include "engine/core/Component.h"

namespace Brisvan::Sound {

class SoundLoader : public engine::Component {
public:
    // Scene data: where the music is cached between runs (empty: rendered every run).
    std::filesystem::path cacheFolder;
    bool onWorkerThread = true;
    // Without a worker: how long after waking the main thread makes them (about 180 ms in a
    // browser). The start-up art stands still from 0.3 s (its cover faded) to 1.8 s, so a frame held
    // up then shows no stutter, and the title's music is ready long before it asks.
    static constexpr double kMainThreadDelay = 0.6;

protected:
    void Awake() override;
    void OnDestroy() override; // waits for the worker: it posts to this runtime

private:
    std::future<void> work_;
};

} // namespace Brisvan::Sound
