// The desktop's mixer: voices that each play one mono clip, looping or once, summed into
// interleaved float frames at the output's rate. A clip is read where it lies and resampled as it
// is mixed, so nothing but the game's own samples is kept, and a voice lets go of its clip as soon
// as it stops. Not thread-safe: the output (SdlAudio) calls Mix with the voices locked.
#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace platform {

class VoiceMixer final : public engine::IAudioDevice {
public:
    VoiceMixer(int outputRate, int outputChannels);

    engine::VoiceId CreateVoice() override;
    void DestroyVoice(engine::VoiceId voice) override;
    void Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    bool IsPlaying(engine::VoiceId voice) const override;

    // Writes `frames` frames of every sounding voice over `out`, each sample kept within -1..1.
    // Allocates nothing and releases nothing, so it may run on the audio thread.
    void Mix(float* out, int frames);

    int OutputRate() const { return rate_; }
    int OutputChannels() const { return channels_; }

private:
    struct Voice {
        std::shared_ptr<const engine::AudioClip> clip;
        double position = 0; // in the clip's samples
        double step = 0;     // clip samples per output frame
        float gain = 1;
        bool loop = false;
        bool paused = false;
        bool ended = false; // a pass ended with looping off; the clip goes at the next call
    };
    Voice* Live(engine::VoiceId voice, const char* op);
    // Lets go of the clips of voices that ran out while mixing.
    void ReleaseEnded();
    static void Release(Voice& voice);

    int rate_;
    int channels_;
    std::map<engine::VoiceId, Voice> voices_;
    engine::VoiceId lastVoice_ = 0;
};

} // namespace platform
