/*
 * Binds clips to audio players and runs music and effects on them. Initialize collects the
 * players; an effect then needs the sound switch, a free player and a clip, in that order, and is
 * dropped at the first one missing. The volume tweens of StopMusic, PlayMusic and the ducking pair
 * share one music player, so each stops the running tweens before starting its own. musicWanted_
 * carries a request for music over to a clip that arrives later.
 */
#include "game/settings/AudioManager.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "game/settings/AudioOutputSource.h"
#include "game/settings/OptionManager.h"

namespace Brisvan {

void AudioManager::Initialize() {
    engine::Log::Debug("Initialize AudioManager...");
    for (AudioOutputSource* marker : GetObject().GetComponentsInChildren<AudioOutputSource>()) {
        auto* player = marker->GetComponent<engine::AudioSource>();
        if (marker->SourceType == AudioSourceType::Music) {
            musicSource = engine::HandleTo(player); // the last one marked wins
            BindMusic();
        } else if (marker->SourceType == AudioSourceType::Audio && player) {
            audioSources.push_back(engine::HandleTo(player));
        }
    }
}

// Player and clip may arrive in either order, so both Initialize and SetMusicClip call this, and
// it does nothing until both are there.
void AudioManager::BindMusic() {
    engine::AudioSource* player = musicSource.Get();
    if (!player || !musicClip) return;
    player->SetClip(musicClip);
    player->SetLoop(true);
    player->SetVolume(1);
}

void AudioManager::SetMusicClip(ClipRef clip) {
    if (silenced_) return;
    musicClip = std::move(clip);
    BindMusic();
    if (musicWanted_) PlayMusic();
}

// With the clips gone, PlayAudio returns at its empty-clip test, so it needs no check of
// silenced_.
void AudioManager::Silence() {
    silenced_ = true;
    for (ClipRef* clip :
         {&musicClip, &buttonClip, &popupClip, &clearClip, &pickupClip, &dropClip, &rotateClip, &cancelClip})
        clip->reset();
    musicWanted_ = false;
    std::vector<engine::AudioSource*> players{musicSource.Get()};
    for (const auto& source : audioSources)
        players.push_back(source.Get());
    for (engine::AudioSource* player : players) {
        if (!player) continue;
        engine::StopAnimations(*player);
        player->SetClip(nullptr);
    }
}

// Without an OptionManager the answer is false, so no music starts.
bool AudioManager::MusicOn() const {
    return WithInstanceOr<OptionManager>(false, [](OptionManager& o) { return o.IsMusicOn(); });
}

void AudioManager::PlayAudio(AudioSourceClip type) {
    if (!WithInstanceOr<OptionManager>(false, [](OptionManager& o) { return o.IsSoundOn(); })) return;
    engine::AudioSource* source = GetFreeSource();
    if (!source) return; // nothing already sounding is cut short
    ClipRef clip = GetClipbyType(type);
    if (!clip) return;
    // Pool players are reused, so leftover tweens and volume are cleared before the new clip
    // plays.
    engine::StopAnimations(*source);
    source->SetClip(std::move(clip));
    source->SetVolume(1);
    source->Play();
}

void AudioManager::StopAllAudio() {
    for (const auto& source : audioSources)
        if (source) source->Stop();
}

void AudioManager::PlayMusic() {
    engine::AudioSource* music = musicSource.Get();
    if (!music || !MusicOn()) return;
    // Set even when the player has no clip yet, so SetMusicClip can start the music later. A
    // request made with the switch off is not kept.
    musicWanted_ = true;
    if (music->IsPlaying()) {
        // Switched back on during the fade-out: keep the track where it is instead of letting the
        // fade's end stop it.
        if (fadeOut_.IsActive()) {
            engine::StopAnimations(*music);
            engine::VolumeTo(*music, 1, kRestoreSeconds);
        }
        return;
    }
    engine::StopAnimations(*music);
    music->Stop();
    // A finished fade-out leaves the volume at 0; without this the music would restart unheard.
    music->SetVolume(1);
    music->Play();
}

void AudioManager::StopMusic() {
    // Cleared before the early return, so a clip that arrives later does not start music already
    // called off.
    musicWanted_ = false;
    engine::AudioSource* music = musicSource.Get();
    if (!music || !music->IsPlaying()) return;
    engine::StopAnimations(*music);
    fadeOut_ = engine::VolumeTo(*music, 0, kFadeOutSeconds).OnComplete([player = musicSource] {
        if (player) player->Stop();
    });
}

void AudioManager::PauseMusic() {
    if (engine::AudioSource* music = musicSource.Get()) music->Pause();
}

void AudioManager::ResumeMusic() {
    engine::AudioSource* music = musicSource.Get();
    // Unlike PauseMusic, this reads the switch, so music switched off while paused is not resumed.
    if (music && MusicOn()) music->UnPause();
}

void AudioManager::TinyMusicVolume() {
    engine::AudioSource* music = musicSource.Get();
    // The switch test also protects a fade-out: SetMusicOn stores the switch before it calls
    // StopMusic, so ducking cannot cancel that fade.
    if (!music || !MusicOn() || !music->IsPlaying()) return;
    engine::StopAnimations(*music);
    engine::VolumeTo(*music, kDuckVolume, kDuckSeconds).OnComplete([self = engine::HandleTo(this)] {
        if (self) self->RestoreMusicVolume();
    });
}

void AudioManager::RestoreMusicVolume() {
    engine::AudioSource* music = musicSource.Get();
    if (!music || !MusicOn() || !music->IsPlaying()) return;
    engine::StopAnimations(*music);
    engine::VolumeTo(*music, 1, kRestoreSeconds).SetDelay(kRestoreDelay);
}

engine::AudioSource* AudioManager::GetFreeSource() const {
    for (const auto& source : audioSources)
        if (source && !source->IsPlaying()) return source.Get();
    return nullptr;
}

AudioManager::ClipRef AudioManager::GetClipbyType(AudioSourceClip type) const {
    switch (type) {
    case AudioSourceClip::Pickup:
        return pickupClip;
    case AudioSourceClip::Drop:
        return dropClip;
    case AudioSourceClip::Cancel:
        return cancelClip;
    case AudioSourceClip::Rotate:
        return rotateClip;
    case AudioSourceClip::Clear:
        return clearClip;
    case AudioSourceClip::Notification:
        return popupClip;
    case AudioSourceClip::Button:
        return buttonClip;
    }
    // A value outside the enumeration gives no clip, which PlayAudio treats as nothing to play.
    return nullptr;
}

} // namespace Brisvan
