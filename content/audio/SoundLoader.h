// Makes the game's sounds on a worker thread, so the first frame does not wait for the synthesis
// or the music cache, and hands them to the sound manager on the main thread once they are done.
// Until then effects are silent and music asked for starts when it arrives.
#pragma once

#include <filesystem>
#include <future>

#include "engine/core/Component.h"

namespace Brisvan::Sound {

class SoundLoader : public engine::Component {
public:
    // Scene data: where the music is cached between runs (empty: rendered every run).
    std::filesystem::path cacheFolder;

protected:
    void Awake() override;
    void OnDestroy() override; // waits for the worker: it posts to this runtime

private:
    std::future<void> work_;
};

} // namespace Brisvan::Sound
