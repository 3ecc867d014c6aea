/*
 * Splits the work at the GameSounds value: MakeGameSounds builds it from a copy of the cache
 * folder, and ApplyGameSounds hands it to the AudioManager from the main thread on either path.
 */
#include "content/audio/SoundLoader.h"

#include <exception>
#include <memory>

#include "content/audio/GameSounds.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/core/Instance.h"
#include "game/settings/AudioManager.h"

namespace Brisvan::Sound {

void SoundLoader::Awake() {
    if (!onWorkerThread) {
        Invoke(kMainThreadDelay, [folder = cacheFolder] {
            GameSounds sounds = MakeGameSounds(folder);
            WithInstance<AudioManager>(
                [&](AudioManager& audio) { ApplyGameSounds(audio, std::move(sounds)); });
        });
        return;
    }
    // Fetched before the task starts, so the worker never calls GetRuntime itself; the task keeps
    // only a reference to the queue.
    engine::MainThreadQueue& mainThread = GetRuntime().GetMainThreadQueue();
    work_ = std::async(std::launch::async, [&mainThread, folder = cacheFolder] {
        try {
            auto sounds = std::make_shared<GameSounds>(MakeGameSounds(folder));
            mainThread.Post([sounds] {
                WithInstance<AudioManager>(
                    [&](AudioManager& audio) { ApplyGameSounds(audio, std::move(*sounds)); });
            });
        } catch (const std::exception& e) {
            // Nothing calls get() on work_, so an exception left in the future would go unseen.
            engine::Log::Error(std::string("Sound: the game's sounds could not be made (") + e.what() +
                               "); playing silent");
        }
    });
}

void SoundLoader::OnDestroy() {
    // The future is invalid when Awake took the delayed path, and waiting on it then would be
    // undefined.
    if (work_.valid()) work_.wait();
}

} // namespace Brisvan::Sound
