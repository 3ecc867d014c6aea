// The desktop's sound: SDL's own audio output fed by our mixer (VoiceMixer). The game makes its
// sounds itself, so no decoder library is needed, and a clip is played from the game's own samples.
// Every call takes the output's lock, which the audio thread holds while it mixes.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "platform/sdl/VoiceMixer.h"

namespace platform {

class SdlAudio final : public engine::IAudioDevice {
public:
    // Sees each buffer the output is given, on the audio thread.
    using Tap = void (*)(void* user, const float* samples, int frames, int channels);

    // Our mixer on the default output, or the silent device with one log line when there is no
    // output to open; the game runs the same either way.
    static std::unique_ptr<engine::IAudioDevice> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    engine::VoiceId CreateVoice() override;
    void DestroyVoice(engine::VoiceId voice) override;
    void Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    bool IsPlaying(engine::VoiceId voice) const override;

    int SampleRate() const { return mixer_.OutputRate(); }
    int Channels() const { return mixer_.OutputChannels(); }
    void SetTap(Tap tap, void* user);

private:
    static constexpr int kRate = 48000; // asked for; the output may give another
    static constexpr int kChannels = 2;
    SdlAudio() = default;
    static void Fill(void* self, Uint8* stream, int bytes);

    // Holds the audio thread off for one call.
    class Locked {
    public:
        explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~Locked() { SDL_UnlockAudioDevice(device_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    SDL_AudioDeviceID device_ = 0;
    VoiceMixer mixer_{kRate, kChannels};
    Tap tap_ = nullptr;
    void* tapUser_ = nullptr;
};

} // namespace platform
