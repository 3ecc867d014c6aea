// An audio device whose output opens late: opening a sound output can take a tenth of a second,
// so the desktop opens it after the first frame is on screen. Until then voices are kept here;
// when the output comes they are made on it with their volume and loop flag, and a clip that is
// looping or would still be heard starts then. From then on every call goes straight through.
#pragma once

#include <chrono>
#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace platform {

class LateAudio final : public engine::IAudioDevice {
public:
    using Clock = std::chrono::steady_clock;

    // Takes the output (the mixer, or the silent device when there is none); once only.
    void Attach(std::unique_ptr<engine::IAudioDevice> output, Clock::time_point now = Clock::now());
    bool Attached() const { return output_ != nullptr; }
    engine::IAudioDevice* Output() const { return output_.get(); }

    engine::VoiceId CreateVoice() override;
    void DestroyVoice(engine::VoiceId voice) override;
    void Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    bool IsPlaying(engine::VoiceId voice) const override;

private:
    // A voice as it stands before the output opens.
    struct Voice {
        engine::VoiceId output = 0; // its voice on the output, once attached
        std::shared_ptr<const engine::AudioClip> clip;
        bool loop = false, started = false, paused = false;
        float volume = 1;
        Clock::time_point startedAt;
        Clock::duration playedBeforePause{};
    };
    Voice* Find(engine::VoiceId voice);
    const Voice* Find(engine::VoiceId voice) const;
    // Whether the clip would still be heard at `now` had the output been there all along.
    static bool StillAudible(const Voice& voice, Clock::time_point now);

    std::unique_ptr<engine::IAudioDevice> output_;
    std::map<engine::VoiceId, Voice> voices_;
    engine::VoiceId lastVoice_ = 0;
};

} // namespace platform
