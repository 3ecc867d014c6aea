// The audio player component: holds a clip, a loop flag and a volume, and plays, stops, pauses and
// resumes. It keeps its own playing time on the frame clock (a clip that does not loop stops
// playing after its length, exactly on the fixed headless clock) and forwards each change to the
// runtime's audio device; with no device it is silent but answers the same. A paused player is
// not playing. Turning the object or the component off stops the player.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    // A different clip stops the player.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip_; }
    void SetLoop(bool loop);
    bool GetLoop() const { return loop_; }
    // Clamped to 0..1; reaches the device at once (so an animation of it is heard as it runs).
    void SetVolume(float volume);
    float GetVolume() const { return volume_; }

    // From the start of the clip, whatever the player was doing. No clip: the player stops.
    void Play();
    void Stop();
    // Holds the position; only a playing player pauses.
    void Pause();
    void UnPause();

    bool IsPlaying() const;
    bool IsPaused() const { return state_ == State::Paused; }
    // Seconds into the clip: within one pass of it when looping, 0 when stopped.
    double PlaybackTime() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    // A clip that does not loop ends once its length has passed, within this margin, so a clip of
    // whole frames ends on its last frame despite rounding in the clock.
    static constexpr double kEndMargin = 1e-6;

    double Now() const;
    double Length() const { return clip_ ? clip_->LengthSeconds() : 0.0; }
    bool Finished() const;
    void Settle(); // a finished clip becomes stopped
    IAudioDevice* Voice();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    State state_ = State::Stopped;
    double startedAt_ = 0; // the clock when the clip was at 0, while playing
    double pausedAt_ = 0;  // the position held while paused
    IAudioDevice* device_ = nullptr;
    VoiceId voice_ = 0;
};

} // namespace engine
