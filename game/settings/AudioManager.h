// The background music and the short sound effects. It owns nothing: the music player and the
// fixed pool of effect players are audio players on children of its object, marked by
// AudioOutputSource and bound once by Initialize. Effects obey the sound switch; the music is
// only started, resumed or ducked while the music switch is on.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/core/Instance.h"
#include "game/settings/AudioTypes.h"

namespace Brisvan {

class AudioManager : public engine::Component, public SingleInstance<AudioManager> {
public:
    using ClipRef = std::shared_ptr<const engine::AudioClip>;

    // Scene data.
    ClipRef musicClip;
    ClipRef buttonClip; // Button
    ClipRef popupClip;  // Notification
    ClipRef clearClip;  // Clear
    ClipRef pickupClip; // Pickup
    ClipRef dropClip;   // Drop
    ClipRef rotateClip; // Rotate
    ClipRef cancelClip; // Cancel

    // Bound by Initialize.
    engine::Handle<engine::AudioSource> musicSource;
    std::vector<engine::Handle<engine::AudioSource>> audioSources;

    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kDuckVolume = 0.2f, kDuckSeconds = 0.3f;
    static constexpr float kRestoreDelay = 1.0f, kRestoreSeconds = 0.5f;

    void Initialize();
    // Music that arrives after Initialize (made off the main thread): bound to the music player,
    // and started if the game asked for music while there was none.
    void SetMusicClip(ClipRef clip);
    // There is no sound output to hear them: lets go of every clip, from the players too, and
    // takes none given from then on, the music made late included.
    void Silence();
    bool Silenced() const { return silenced_; }

    // A one-shot effect on the first free pool player; dropped when the pool is full.
    void PlayAudio(AudioSourceClip type);
    void StopAllAudio();

    // Starts the music from the beginning unless it is already playing. Music that is fading out
    // after the switch went off keeps its place and comes back to full volume.
    void PlayMusic();
    // Fades the music out over a second, then stops it (the switch is not consulted).
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    // Down to 0.2 in 0.3 s, held 1 s, back to 1 in 0.5 s.
    void TinyMusicVolume();
    void RestoreMusicVolume();

    engine::AudioSource* GetFreeSource() const;
    ClipRef GetClipbyType(AudioSourceClip type) const;

private:
    bool MusicOn() const;
    void BindMusic();

    engine::Tween fadeOut_;    // the StopMusic fade while it runs
    bool musicWanted_ = false; // PlayMusic since the last StopMusic
    bool silenced_ = false;
};

} // namespace Brisvan
