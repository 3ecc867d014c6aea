/*
 * Opens SDL's default sound output and feeds it from a VoiceMixer. Voice calls from the game and
 * the Fill callback on SDL's audio thread share that one mixer, so each voice call takes the
 * device's lock before passing its arguments on. Open hands back a silent device when the audio
 * subsystem or the output cannot be opened, so callers get a usable device either way.
 */
#include "platform/sdl/SdlAudio.h"

#include <string>

#include "engine/services/Log.h"
#include "platform/sdl/QuietAlsa.h"

namespace platform {
namespace {

// The size asked of SDL for one callback, in frames: at 48000 Hz, 1024 frames last about 21 ms.
constexpr int kBufferFrames = 1024;

} // namespace

std::unique_ptr<engine::IAudioDevice> SdlAudio::Open() {
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("Sound: no audio output (") + SDL_GetError() +
                             "); the game runs silent");
        return std::make_unique<engine::NullAudioDevice>();
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS; // so a voice's volume is a multiplication; SDL converts if it must
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudio::Fill;
    std::unique_ptr<SdlAudio> audio(new SdlAudio);
    // Fill gets this raw pointer back. Returning the unique_ptr moves only the ownership, so the
    // object's address stays valid.
    want.userdata = audio.get();
    SDL_AudioSpec have{};
    // Only the rate may differ: the mixer resamples to it, SDL converts anything else.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        engine::Log::Warning(std::string("Sound: cannot open the audio output (") + SDL_GetError() +
                             "); the game runs silent");
        // Balances the successful init above; the earlier failure had nothing to end.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<engine::NullAudioDevice>();
    }
    engine::Log::Write("Sound: " + std::string(SDL_GetCurrentAudioDriver()) + " output at " +
                       std::to_string(have.freq) + " Hz");
    // A device opens paused, so the audio thread first mixes once the mixer knows the rate.
    audio->device_ = device;
    audio->mixer_ = VoiceMixer(have.freq, kChannels);
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Zero means no device was taken over: Open has then ended the subsystem itself, and a second
    // quit would unbalance SDL's count.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_); // waits for the audio thread, so the mixer outlives it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // SDL counts bytes, the mixer frames: with two channels a frame is 8 bytes, so 8192 bytes make
    // 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    auto* samples = reinterpret_cast<float*>(stream);
    audio.mixer_.Mix(samples, frames);
    // The tap runs on the audio thread after mixing, so it sees the finished samples and delays
    // the output if it is slow.
    if (audio.tap_) audio.tap_(audio.tapUser_, samples, frames, kChannels);
}

void SdlAudio::SetTap(Tap tap, void* user) {
    // Both fields change under one lock, so Fill cannot call the new tap with the old user
    // pointer.
    Locked lock(device_);
    tap_ = tap;
    tapUser_ = user;
}

engine::VoiceId SdlAudio::CreateVoice() {
    Locked lock(device_);
    return mixer_.CreateVoice();
}

void SdlAudio::DestroyVoice(engine::VoiceId voice) {
    Locked lock(device_);
    mixer_.DestroyVoice(voice);
}

void SdlAudio::Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    Locked lock(device_);
    mixer_.Play(voice, std::move(clip), loop);
}

void SdlAudio::Stop(engine::VoiceId voice) {
    Locked lock(device_);
    mixer_.Stop(voice);
}

void SdlAudio::Pause(engine::VoiceId voice) {
    Locked lock(device_);
    mixer_.Pause(voice);
}

void SdlAudio::Resume(engine::VoiceId voice) {
    Locked lock(device_);
    mixer_.Resume(voice);
}

void SdlAudio::SetVolume(engine::VoiceId voice, float volume) {
    Locked lock(device_);
    mixer_.SetVolume(voice, volume);
}

void SdlAudio::SetLoop(engine::VoiceId voice, bool loop) {
    Locked lock(device_);
    mixer_.SetLoop(voice, loop);
}

bool SdlAudio::IsPlaying(engine::VoiceId voice) const {
    Locked lock(device_);
    return mixer_.IsPlaying(voice);
}

} // namespace platform
