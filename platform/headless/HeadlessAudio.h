// The audio device of tests and automation: no sound, a record of the last calls (every call
// counted) and the state of each voice. It keeps no clock: how long a clip plays is the audio
// player's business.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace platform {

class HeadlessAudio : public engine::IAudioDevice {
public:
    enum class Op { Create, Destroy, Play, Stop, Pause, Resume, Volume, Loop };
    static std::string_view OpName(Op op);

    struct Call {
        Op op;
        engine::VoiceId voice;
        std::string clip;  // Play: the clip's name
        bool loop = false; // Play, Loop
        float volume = 0;  // Volume
    };
    struct Voice {
        std::shared_ptr<const engine::AudioClip> clip;
        bool loop = false;
        bool started = false; // between Play and Stop
        bool paused = false;
        float volume = 1;
    };

    engine::VoiceId CreateVoice() override;
    void DestroyVoice(engine::VoiceId voice) override;
    void Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    bool IsPlaying(engine::VoiceId voice) const override;

    // The last kKeptCalls calls, oldest first: a long script makes millions, and the record of a
    // run must not grow with it. The plays of each clip are counted in all.
    static constexpr std::size_t kKeptCalls = 1000;
    const std::deque<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsOf(Op op) const;
    int PlayCount(std::string_view clipName) const;
    // Nothing for a voice never made or already destroyed.
    const Voice* FindVoice(engine::VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }
    void ClearCalls() { calls_.clear(), plays_.clear(); }

private:
    // The voice, or nothing with a warning: a call on a dead voice is a fault in the caller.
    Voice* Live(engine::VoiceId voice, Op op);
    void Record(Op op, engine::VoiceId voice, std::string clip = {}, bool loop = false, float volume = 0);

    std::map<engine::VoiceId, Voice> voices_;
    std::deque<Call> calls_;
    std::map<std::string, int, std::less<>> plays_; // by clip: the game's few sounds
    engine::VoiceId lastVoice_ = 0;
};

} // namespace platform
