#include "content/audio/GameSounds.h"

#include "content/audio/ClipCache.h"
#include "game/settings/AudioManager.h"

namespace Brisvan::Sound {
namespace {

std::shared_ptr<const engine::AudioClip> Effect(AudioSourceClip clip) {
    return std::make_shared<const engine::AudioClip>(MakeEffect(clip));
}

} // namespace

std::shared_ptr<const engine::AudioClip> LoadMusic(const std::filesystem::path& cacheFolder) {
    if (cacheFolder.empty()) return std::make_shared<const engine::AudioClip>(MakeMusic());
    // The rate is in the name so builds at either rate keep their own file.
    const ClipCache cache(cacheFolder / ("music-" + std::to_string(kSampleRate) + ".bvsound"),
                          MusicRecipeKey());
    return std::make_shared<const engine::AudioClip>(cache.LoadOrRender("Music", [] { return MakeMusic(); }));
}

GameSounds MakeGameSounds(const std::filesystem::path& cacheFolder) {
    GameSounds s;
    s.button = Effect(AudioSourceClip::Button);
    s.popup = Effect(AudioSourceClip::Notification);
    s.clear = Effect(AudioSourceClip::Clear);
    s.pickup = Effect(AudioSourceClip::Pickup);
    s.drop = Effect(AudioSourceClip::Drop);
    s.rotate = Effect(AudioSourceClip::Rotate);
    s.cancel = Effect(AudioSourceClip::Cancel);
    s.music = LoadMusic(cacheFolder);
    return s;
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
