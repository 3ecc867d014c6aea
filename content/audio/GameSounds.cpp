/*
 * Builds the whole set of sounds through a small state machine and moves it into the sound
 * manager. GameSoundsMaker makes one effect per step, then tries the music cache, and renders the
 * music in pieces only if that gives nothing; MakeGameSounds runs the same steps to the end in one
 * call. LoadMusic shares the cache file and key with it, so either can read what the other stored.
 */
#include "content/audio/GameSounds.h"

#include <iterator>

#include "content/audio/ClipCache.h"
#include "game/settings/AudioManager.h"

namespace Brisvan::Sound {
namespace {

std::shared_ptr<const engine::AudioClip> Effect(AudioSourceClip clip) {
    return std::make_shared<const engine::AudioClip>(MakeEffect(clip));
}

ClipCache MusicCache(const std::filesystem::path& cacheFolder) {
    // The rate is in the name so builds at either rate keep their own file.
    return ClipCache(cacheFolder / ("music-" + std::to_string(kSampleRate) + ".bvsound"), MusicRecipeKey());
}

// The order must match the `into` table in GameSoundsMaker::Step, as one index serves both: 0 is
// Button into button, 6 is Cancel into cancel.
constexpr AudioSourceClip kEffects[] = {
    AudioSourceClip::Button, AudioSourceClip::Notification, AudioSourceClip::Clear, AudioSourceClip::Pickup,
    AudioSourceClip::Drop,   AudioSourceClip::Rotate,       AudioSourceClip::Cancel};

} // namespace

std::shared_ptr<const engine::AudioClip> LoadMusic(const std::filesystem::path& cacheFolder) {
    if (cacheFolder.empty()) return std::make_shared<const engine::AudioClip>(MakeMusic());
    return std::make_shared<const engine::AudioClip>(
        MusicCache(cacheFolder).LoadOrRender("Music", [] { return MakeMusic(); }));
}

GameSounds MakeGameSounds(const std::filesystem::path& cacheFolder) {
    GameSoundsMaker maker(cacheFolder);
    while (!maker.Done())
        maker.Step();
    return maker.Take();
}

GameSoundsMaker::GameSoundsMaker(std::filesystem::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

void GameSoundsMaker::Step() {
    switch (phase_) {
    case Phase::Effects: {
        const AudioSourceClip kind = kEffects[effect_];
        std::shared_ptr<const engine::AudioClip>* into[] = {&made_.button, &made_.popup, &made_.clear,
                                                            &made_.pickup, &made_.drop,  &made_.rotate,
                                                            &made_.cancel};
        *into[effect_] = Effect(kind);
        // After the seventh effect the index is 7 and the phase moves on, so neither table is read
        // past its end.
        if (++effect_ == static_cast<int>(std::size(kEffects))) phase_ = Phase::ReadCache;
        return;
    }
    case Phase::ReadCache:
        // Set first, so that an empty folder and an unusable cache both lead to rendering; only a
        // hit below changes it to Done.
        phase_ = Phase::Render;
        if (cacheFolder_.empty()) return;
        if (auto cached = MusicCache(cacheFolder_).Cached("Music")) {
            made_.music = std::make_shared<const engine::AudioClip>(std::move(*cached));
            phase_ = Phase::Done;
        }
        return;
    case Phase::Render:
        music_.Step();
        if (!music_.Done()) return;
        made_.music = std::make_shared<const engine::AudioClip>(music_.Take());
        // The clip is already in made_, so a failed write still ends in Done with the music
        // present.
        if (!cacheFolder_.empty()) MusicCache(cacheFolder_).Write(*made_.music);
        phase_ = Phase::Done;
        return;
    case Phase::Done:
        return;
    }
}

GameSounds GameSoundsMaker::Take() {
    // Moves the pointers out, so a second call would give a set of null clips.
    return std::move(made_);
}

void ApplyGameSounds(AudioManager& audio, GameSounds sounds) {
    if (audio.Silenced()) return; // made before the game knew there is nothing to hear them
    audio.buttonClip = std::move(sounds.button);
    audio.popupClip = std::move(sounds.popup);
    audio.clearClip = std::move(sounds.clear);
    audio.pickupClip = std::move(sounds.pickup);
    audio.dropClip = std::move(sounds.drop);
    audio.rotateClip = std::move(sounds.rotate);
    audio.cancelClip = std::move(sounds.cancel);
    audio.SetMusicClip(std::move(sounds.music));
}

} // namespace Brisvan::Sound
