/*
 * Takes voice calls before there is a sound output and hands them on once there is one. Until
 * Attach, each call only updates a record of the voice's clip, volume, loop and timing; Attach
 * then recreates the voices on the output and starts those still audible. From then on calls go
 * straight to the output, and the records serve to map the caller's voice ids to the output's, so
 * ids given out earlier stay valid.
 */
#include "platform/sdl/LateAudio.h"

namespace platform {

LateAudio::Voice* LateAudio::Find(engine::VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const LateAudio::Voice* LateAudio::Find(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// Judges by elapsed time alone: a 3 s clip started 2 s ago is audible, at 3 s it is over. A paused
// voice is measured by the time played before the pause, so waiting does not use it up.
bool LateAudio::StillAudible(const Voice& v, Clock::time_point now) {
    if (!v.started || !v.clip) return false;
    if (v.loop) return true;
    const Clock::duration played = v.paused ? v.playedBeforePause : now - v.startedAt;
    return std::chrono::duration<double>(played).count() < v.clip->LengthSeconds();
}

void LateAudio::Attach(std::unique_ptr<engine::IAudioDevice> output, Clock::time_point now) {
    // The first real output stays; a later one is dropped, since the voices' output ids belong to
    // the first.
    if (output_ || !output) return;
    output_ = std::move(output);
    for (auto& [id, v] : voices_) {
        v.output = output_->CreateVoice();
        output_->SetVolume(v.output, v.volume);
        output_->SetLoop(v.output, v.loop);
        // From the start of the clip: the first moments were lost to the late output, not the
        // clip's length, and a clip already over is not heard at all.
        if (!StillAudible(v, now)) continue;
        // Played before being paused, so that a later Resume on the output has something to
        // continue.
        output_->Play(v.output, v.clip, v.loop);
        if (v.paused) output_->Pause(v.output);
    }
}

engine::VoiceId LateAudio::CreateVoice() {
    Voice v;
    if (output_) {
        v.output = output_->CreateVoice();
        // A voice the output refuses gets no record, and the caller receives 0 as well.
        if (v.output == 0) return 0;
    }
    voices_.emplace(++lastVoice_, std::move(v));
    return lastVoice_;
}

void LateAudio::DestroyVoice(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (output_) output_->DestroyVoice(v->output);
    voices_.erase(voice);
}

void LateAudio::Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    if (output_) return output_->Play(v->output, std::move(clip), loop);
    v->clip = std::move(clip);
    v->loop = loop;
    v->started = v->clip != nullptr;
    v->paused = false;
    v->startedAt = Clock::now();
}

void LateAudio::Stop(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (output_) return output_->Stop(v->output);
    v->started = v->paused = false;
    v->clip.reset();
}

void LateAudio::Pause(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (output_) return output_->Pause(v->output);
    // A second pause must not measure again, or the time spent paused would count as played.
    if (!v->started || v->paused) return;
    v->paused = true;
    v->playedBeforePause = Clock::now() - v->startedAt;
}

void LateAudio::Resume(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (output_) return output_->Resume(v->output);
    if (!v->paused) return;
    v->paused = false;
    // Moves the start forward by the length of the pause: with 2 s played and a resume at 10 s,
    // the start becomes 8 s.
    v->startedAt = Clock::now() - v->playedBeforePause;
}

void LateAudio::SetVolume(engine::VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    if (output_) return output_->SetVolume(v->output, volume);
    v->volume = volume;
}

void LateAudio::SetLoop(engine::VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    if (output_) return output_->SetLoop(v->output, loop);
    v->loop = loop;
}

bool LateAudio::IsPlaying(engine::VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    if (output_) return output_->IsPlaying(v->output);
    return !v->paused && StillAudible(*v, Clock::now());
}

} // namespace platform
