#include "content/audio/GameSounds.h"

#include "content/audio/ClipCache.h"
#include "game/settings/AudioManager.h"

namespace Brisvan::Sound {
namespace {

AudioManager::ClipRef Effect(AudioSourceClip clip) {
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

void ApplyGameSounds(AudioManager& audio, const std::filesystem::path& cacheFolder) {
    audio.buttonClip = Effect(AudioSourceClip::Button);
    audio.popupClip = Effect(AudioSourceClip::Notification);
    audio.clearClip = Effect(AudioSourceClip::Clear);
    audio.pickupClip = Effect(AudioSourceClip::Pickup);
    audio.dropClip = Effect(AudioSourceClip::Drop);
    audio.rotateClip = Effect(AudioSourceClip::Rotate);
    audio.cancelClip = Effect(AudioSourceClip::Cancel);
    audio.musicClip = LoadMusic(cacheFolder);
}

} // namespace Brisvan::Sound
