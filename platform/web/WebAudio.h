// The browser's sound: Web Audio, with one audio context, one gain node per voice and one buffer
// per clip, made once and kept while the clip lives. A page may only make sound after a gesture,
// so the context is made (or resumed) at the first touch, click or key. Until then every voice
// keeps its state on the page's clock; at that moment each clip that would still be heard starts
// where it would be by now (the music keeps its place, a sound already over stays silent). A
// browser without Web Audio runs silent with one log line.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "platform/common/VoiceClock.h"

namespace platform {

class WebAudio final : public engine::IAudioDevice {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    engine::VoiceId CreateVoice() override;
    void DestroyVoice(engine::VoiceId voice) override;
    void Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    // While a clip plays and has not ended (also before the page allows sound).
    bool IsPlaying(engine::VoiceId voice) const override;

    // The page's call when its audio context first runs, or (ok false) could not be made.
    void OnContextReady(bool ok);

private:
    enum class State { Waiting, Running, Silent };
    struct Voice {
        VoiceClock clock;
        std::shared_ptr<const engine::AudioClip> clip; // while playing or paused
        float volume = 1;
    };
    struct Buffer {
        std::weak_ptr<const engine::AudioClip> clip;
        int id = 0; // 0: the browser could not make one
    };

    // The page's clock until the context runs, then the context's, joined where they meet: a
    // context the phone suspends holds every voice's place as it holds its sources.
    double Now() const;
    Voice* Find(engine::VoiceId voice);
    // Starts the voice's clip on the page where its clock stands.
    void StartSource(engine::VoiceId id, const Voice& voice, double now);
    int BufferFor(const std::shared_ptr<const engine::AudioClip>& clip);
    void ForgetDeadClips();

    State state_ = State::Silent;
    std::map<engine::VoiceId, Voice> voices_;
    std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
    engine::VoiceId lastVoice_ = 0;
    int lastBuffer_ = 0;
    double contextShift_ = 0; // the page's clock minus the context's, when it started
};

} // namespace platform
