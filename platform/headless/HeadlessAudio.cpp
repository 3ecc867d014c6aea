/*
 * Stands in for a sound device by bookkeeping alone. Calls that change a voice pass through
 * Record, which appends them to a bounded log, and then alter the state kept for that voice in a
 * map. Apart from creation, the log entry comes before the lookup, so a call on a voice that does
 * not exist is still recorded and then leaves only a warning. The query methods read this state
 * and log without adding to either.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/services/Log.h"

namespace platform {

using engine::VoiceId;

std::string_view HeadlessAudio::OpName(Op op) {
    static constexpr std::array<std::pair<Op, std::string_view>, 8> kNames{{
        {Op::Create, "Create"},
        {Op::Destroy, "Destroy"},
        {Op::Play, "Play"},
        {Op::Stop, "Stop"},
        {Op::Pause, "Pause"},
        {Op::Resume, "Resume"},
        {Op::Volume, "Volume"},
        {Op::Loop, "Loop"},
    }};
    for (const auto& [o, name] : kNames)
        if (o == op) return name;
    return "Unknown";
}

HeadlessAudio::Voice* HeadlessAudio::Live(VoiceId voice, Op op) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) return &it->second;
    engine::Log::Warning("HeadlessAudio: " + std::string(OpName(op)) + " on voice " + std::to_string(voice) +
                         ", which does not exist");
    return nullptr;
}

void HeadlessAudio::Record(Op op, VoiceId voice, std::string clip, bool loop, float volume) {
    // Counted before the clip name is moved into the log, and apart from it: after 1001 plays of
    // one clip the log holds 1000 entries, yet PlayCount answers 1001.
    if (op == Op::Play) ++plays_[clip];
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back(Call{op, voice, std::move(clip), loop, volume});
}

VoiceId HeadlessAudio::CreateVoice() {
    // Ids start at 1 and a destroyed voice's id is not handed out again, so a stale id gets a
    // warning instead of reaching a newer voice.
    const VoiceId id = ++lastVoice_;
    voices_[id] = Voice{};
    Record(Op::Create, id);
    return id;
}

void HeadlessAudio::DestroyVoice(VoiceId voice) {
    Record(Op::Destroy, voice);
    if (Live(voice, Op::Destroy)) voices_.erase(voice);
}

void HeadlessAudio::Play(VoiceId voice, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    Record(Op::Play, voice, clip ? clip->name : "", loop);
    // Replaces the whole state, which also ends a pause; only the volume is carried over, so a
    // voice set to 0.5 stays at 0.5 for its next clip.
    if (Voice* v = Live(voice, Op::Play)) *v = Voice{std::move(clip), loop, true, false, v->volume};
}

void HeadlessAudio::Stop(VoiceId voice) {
    Record(Op::Stop, voice);
    if (Voice* v = Live(voice, Op::Stop)) v->started = v->paused = false;
}

void HeadlessAudio::Pause(VoiceId voice) {
    Record(Op::Pause, voice);
    // Copies `started`, so pausing a stopped voice leaves it unpaused.
    if (Voice* v = Live(voice, Op::Pause)) v->paused = v->started;
}

void HeadlessAudio::Resume(VoiceId voice) {
    Record(Op::Resume, voice);
    if (Voice* v = Live(voice, Op::Resume)) v->paused = false;
}

void HeadlessAudio::SetVolume(VoiceId voice, float volume) {
    Record(Op::Volume, voice, "", false, volume);
    if (Voice* v = Live(voice, Op::Volume)) v->volume = volume;
}

void HeadlessAudio::SetLoop(VoiceId voice, bool loop) {
    Record(Op::Loop, voice, "", loop);
    if (Voice* v = Live(voice, Op::Loop)) v->loop = loop;
}

bool HeadlessAudio::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    // A clip played once does not end by itself here: this stays true until the voice is stopped,
    // paused or destroyed.
    return it != voices_.end() && it->second.started && !it->second.paused;
}

std::vector<HeadlessAudio::Call> HeadlessAudio::CallsOf(Op op) const {
    std::vector<Call> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [op](const Call& c) { return c.op == op; });
    return out;
}

int HeadlessAudio::PlayCount(std::string_view clipName) const {
    // Looks up without inserting, so asking about a clip that never played adds no entry.
    const auto it = plays_.find(clipName);
    return it == plays_.end() ? 0 : it->second;
}

const HeadlessAudio::Voice* HeadlessAudio::FindVoice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

} // namespace platform
