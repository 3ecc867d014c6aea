// The sound output: voices that each play one clip at a time, looping or once. An audio player
// component owns one voice. NullAudioDevice is the silent form a backend falls back to.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t; // 0 is no voice

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts the clip from its beginning, replacing whatever the voice played.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Holds the position; Resume continues from it.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0; // 0..1
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

class NullAudioDevice : public IAudioDevice {
public:
    VoiceId CreateVoice() override { return ++lastVoice_; }
    void DestroyVoice(VoiceId) override {}
    void Play(VoiceId, std::shared_ptr<const AudioClip>, bool) override {}
    void Stop(VoiceId) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    bool IsPlaying(VoiceId) const override { return false; }

private:
    VoiceId lastVoice_ = 0;
};

} // namespace engine
