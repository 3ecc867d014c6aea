// The desktop's sound: SDL2_mixer with one mixer channel per voice. A clip is converted once to
// the device's format and shared by every voice that plays it. Each playing channel runs an effect
// of ours that applies the voice's volume as an exact gain and follows its place in the clip, so
// the loop flag can change while it plays: a looping voice told to stop looping ends at the end of
// its pass, a voice playing once that is told to loop carries on.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace platform {

struct MixerLibrary;

class MixerAudio final : public engine::IAudioDevice {
public:
    // The mixer on the default output, or the silent device with one log line when there is no
    // output to open; the game runs the same either way.
    static std::unique_ptr<engine::IAudioDevice> Open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    engine::VoiceId CreateVoice() override;
    void DestroyVoice(engine::VoiceId voice) override;
    void Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    bool IsPlaying(engine::VoiceId voice) const override;

    // Clips converted and kept for replay (dropped once no clip and no voice holds them).
    std::size_t CachedClips() const { return chunks_.size(); }
    int SampleRate() const { return rate_; }

private:
    struct Chunk;
    // Shared with the audio thread: the atomics may change while it mixes; `position` and
    // `passBytes` are the audio thread's, set only with the mixer locked.
    struct Voice {
        int channel = -1;
        std::shared_ptr<const Chunk> chunk;
        std::atomic<float> gain{1};
        std::atomic<bool> loop{false};
        std::atomic<bool> ended{false}; // a pass ended with looping off
        std::uint32_t position = 0;
        std::uint32_t passBytes = 0;
        bool started = false; // main thread: between Play and Stop
        bool paused = false;
    };

    MixerAudio(const MixerLibrary& mix, int rate, int channels);
    static void Effect(int channel, void* stream, int bytes, void* voice);
    Voice* Live(engine::VoiceId voice, const char* op);
    // Ends, on the main thread, the channels whose pass ended in the audio thread.
    void ReapEnded();
    std::shared_ptr<const Chunk> ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip);
    void Halt(Voice& voice);

    const MixerLibrary* mix_;
    int rate_;
    int outputChannels_;
    std::map<engine::VoiceId, std::unique_ptr<Voice>> voices_;
    std::vector<bool> channelTaken_;
    engine::VoiceId lastVoice_ = 0;
    struct ChunkEntry {
        std::weak_ptr<const engine::AudioClip> clip;
        std::shared_ptr<const Chunk> chunk;
    };
    std::unordered_map<const engine::AudioClip*, ChunkEntry> chunks_;
};

} // namespace platform
