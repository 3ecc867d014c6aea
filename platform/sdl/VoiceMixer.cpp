/*
 * Sums the voices' mono clips into interleaved output frames. Control calls look a voice up
 * through Live, which first drops the clips of voices that have run out; Mix only reads clips,
 * moves positions and marks such voices ended. The two sides share voices_ without a lock here, so
 * the caller must keep them apart.
 */
#include "platform/sdl/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/Log.h"

namespace platform {

VoiceMixer::VoiceMixer(int outputRate, int outputChannels)
    : rate_(std::max(outputRate, 1)), channels_(std::max(outputChannels, 1)) {}

VoiceMixer::Voice* VoiceMixer::Live(engine::VoiceId id, const char* op) {
    ReleaseEnded();
    auto it = voices_.find(id);
    if (it != voices_.end()) return &it->second;
    engine::Log::Warning(std::string("Sound: ") + op + " on voice " + std::to_string(id) +
                         ", which does not exist");
    return nullptr;
}

// Leaves gain, loop and step alone, so a volume set before Play still holds for the new clip.
void VoiceMixer::Release(Voice& voice) {
    voice.clip.reset();
    voice.position = 0;
    voice.paused = voice.ended = false;
}

void VoiceMixer::ReleaseEnded() {
    for (auto& [id, voice] : voices_)
        if (voice.ended) Release(voice);
}

engine::VoiceId VoiceMixer::CreateVoice() {
    ReleaseEnded();
    // Ids count up from 1, and destroying a voice does not give its id back.
    voices_.emplace(++lastVoice_, Voice{});
    return lastVoice_;
}

void VoiceMixer::DestroyVoice(engine::VoiceId id) {
    if (Live(id, "DestroyVoice")) voices_.erase(id);
}

void VoiceMixer::Play(engine::VoiceId id, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    Voice* voice = Live(id, "Play");
    if (!voice) return;
    // Done before the clip is checked, so playing a null or empty clip still silences the old one.
    Release(*voice);
    voice->loop = loop;
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return;
    // A 24000 Hz clip on a 48000 Hz output steps 0.5, so each sample spans two frames.
    voice->step = static_cast<double>(clip->sampleRate) / rate_;
    voice->clip = std::move(clip);
}

void VoiceMixer::Stop(engine::VoiceId id) {
    if (Voice* voice = Live(id, "Stop")) Release(*voice);
}

void VoiceMixer::Pause(engine::VoiceId id) {
    if (Voice* voice = Live(id, "Pause"); voice && voice->clip) voice->paused = true;
}

void VoiceMixer::Resume(engine::VoiceId id) {
    if (Voice* voice = Live(id, "Resume")) voice->paused = false;
}

void VoiceMixer::SetVolume(engine::VoiceId id, float volume) {
    if (Voice* voice = Live(id, "SetVolume")) voice->gain = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::SetLoop(engine::VoiceId id, bool loop) {
    // Live has already released an ended voice, so turning looping on too late does not restart
    // it.
    if (Voice* voice = Live(id, "SetLoop")) voice->loop = loop;
}

// Being const, it cannot release ended voices and tests the flag instead; an unknown id is simply
// not playing, without a warning.
bool VoiceMixer::IsPlaying(engine::VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    const Voice& voice = it->second;
    return voice.clip && !voice.paused && !voice.ended;
}

void VoiceMixer::Mix(float* out, int frames) {
    const std::size_t channels = static_cast<std::size_t>(channels_);
    std::fill(out, out + static_cast<std::size_t>(std::max(frames, 0)) * channels, 0.0f);
    for (auto& [id, voice] : voices_) {
        if (!voice.clip || voice.paused || voice.ended) continue;
        const std::vector<float>& samples = voice.clip->samples;
        const double length = static_cast<double>(samples.size());
        float* frame = out;
        for (int f = 0; f < frames; ++f, frame += channels) {
            // Linear between neighbours; a loop's last sample leads into its first, so the
            // seam sounds like any other step.
            const auto at = static_cast<std::size_t>(voice.position);
            const float fraction = static_cast<float>(voice.position - static_cast<double>(at));
            const float here = samples[at];
            const float next = at + 1 < samples.size() ? samples[at + 1] : voice.loop ? samples[0] : 0.0f;
            const float value = (here + (next - here) * fraction) * voice.gain;
            for (std::size_t c = 0; c < channels; ++c)
                frame[c] += value;
            voice.position += voice.step;
            if (voice.position >= length) {
                if (!voice.loop) {
                    // Only marked, since dropping the last reference here would free the clip in
                    // the middle of mixing.
                    voice.ended = true;
                    break;
                }
                // Keeps the fraction and copes with a step longer than the clip: length 4,
                // position 9.5 gives 5.5, then 1.5.
                voice.position = std::fmod(voice.position - length, length);
            }
        }
    }
    // Clamped after the whole sum, so voices at 0.8, 0.8 and -0.8 give 0.8, not 0.2.
    for (float* s = out; s < out + static_cast<std::size_t>(std::max(frames, 0)) * channels; ++s)
        *s = std::clamp(*s, -1.0f, 1.0f);
}

} // namespace platform
