/*
 * Gets the sounds made in one of two ways, both ending in ApplyGameSounds. With a worker, Awake
 * starts a task that makes the whole set and posts it to the runtime's main-thread queue. Without
 * one, a delayed call creates slices_, and Update steps it each frame until it is done; a non-null
 * slices_ is what marks that work as under way.
 */
#include "content/audio/SoundLoader.h"

#include <chrono>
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
        Invoke(kMainThreadDelay, [this] { slices_ = std::make_unique<GameSoundsMaker>(cacheFolder); });
        return;
    }
    engine::MainThreadQueue& mainThread = GetRuntime().GetMainThreadQueue();
    work_ = std::async(std::launch::async, [&mainThread, folder = cacheFolder] {
        try {
            auto sounds = std::make_shared<GameSounds>(MakeGameSounds(folder));
            mainThread.Post([sounds] {
                WithInstance<AudioManager>(
                    [&](AudioManager& audio) { ApplyGameSounds(audio, std::move(*sounds)); });
            });
        } catch (const std::exception& e) {
            // Caught inside the task because nothing calls get() on work_, so an exception left in
            // the future would vanish unlogged.
            engine::Log::Error(std::string("Sound: the game's sounds could not be made (") + e.what() +
                               "); playing silent");
        }
    });
}

void SoundLoader::Update() {
    if (!slices_) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSliceSeconds);
    try {
        do
            slices_->Step();
        while (!slices_->Done() && std::chrono::steady_clock::now() < until);
    } catch (const std::exception& e) {
        // With the maker gone, later frames return at the first check, so the failure is logged
        // once.
        slices_.reset();
        engine::Log::Error(std::string("Sound: the game's sounds could not be made (") + e.what() +
                           "); playing silent");
        return;
    }
    if (!slices_->Done()) return;
    GameSounds sounds = slices_->Take();
    slices_.reset();
    WithInstance<AudioManager>([&](AudioManager& audio) { ApplyGameSounds(audio, std::move(sounds)); });
}

void SoundLoader::OnDestroy() {
    if (work_.valid()) work_.wait();
}

} // namespace Brisvan::Sound
