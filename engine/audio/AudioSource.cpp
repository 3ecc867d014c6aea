/*
 * Plays one clip on one device voice, but keeps its own account of it: state_ together with
 * startedAt_ or pausedAt_ on the runtime clock. Whether it plays and how far it has got are worked
 * out from these, without asking the device, so the answers are the same with a silent one. A
 * clip's natural end triggers nothing here; Settle turns it into Stopped when a later call needs
 * the true state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

double AudioSource::Now() const {
    return GetRuntime().GetTime().Now();
}

bool AudioSource::Finished() const {
    const double length = Length();
    if (length <= 0) return true;
    return !loop_ && Now() - startedAt_ >= length - kEndMargin;
}

void AudioSource::Settle() {
    if (state_ == State::Playing && Finished()) state_ = State::Stopped;
}

bool AudioSource::IsPlaying() const {
    return state_ == State::Playing && !Finished();
}

double AudioSource::PlaybackTime() const {
    switch (state_) {
    case State::Paused:
        return pausedAt_;
    case State::Playing: {
        if (Finished()) return 0;
        const double elapsed = Now() - startedAt_;
        // With a 2 s clip that has looped for 5 s, the time is 1 s.
        return loop_ ? std::fmod(elapsed, Length()) : elapsed;
    }
    default:
        return 0;
    }
}

IAudioDevice* AudioSource::Voice() {
    // The voice is made on first need. If the device gives 0, it isn't asked again, since device_
    // stays set.
    if (!device_) {
        device_ = &GetRuntime().GetServices().Audio();
        voice_ = device_->CreateVoice();
        device_->SetVolume(voice_, volume_);
    }
    return voice_ ? device_ : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    Settle();
    // Leaving a loop: the pass now under way is the last, so count the clock from its start.
    if (state_ == State::Playing && !loop) startedAt_ = Now() - PlaybackTime();
    // Changed only after PlaybackTime() has used the old value. With a 2 s clip 5 s in, that gives
    // 1 and leaves about 1 s to play; with loop_ already false it would count as finished and give
    // 0.
    loop_ = loop;
    if (auto* device = Voice()) device->SetLoop(voice_, loop_);
}

void AudioSource::SetVolume(float volume) {
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    // Before there is a voice, the number is just kept; Voice() applies it on creation.
    if (device_ && voice_) device_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip_) return Stop();
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + GetObject().Name() + "' is inactive: " + clip_->name +
                     " not played");
        return;
    }
    state_ = State::Playing;
    startedAt_ = Now();
    if (auto* device = Voice()) device->Play(voice_, clip_, loop_);
}

void AudioSource::Stop() {
    // A clip that ran out by itself becomes Stopped here, so the device isn't called for it.
    Settle();
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    if (auto* device = Voice()) device->Stop(voice_);
}

void AudioSource::Pause() {
    Settle();
    if (state_ != State::Playing) return;
    pausedAt_ = PlaybackTime();
    state_ = State::Paused;
    if (auto* device = Voice()) device->Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // Shifts the start so that elapsed time resumes at pausedAt_ and the pause itself doesn't
    // count.
    startedAt_ = Now() - pausedAt_;
    if (auto* device = Voice()) device->Resume(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (device_ && voice_) device_->DestroyVoice(voice_);
    device_ = nullptr;
    voice_ = 0;
}

} // namespace engine
