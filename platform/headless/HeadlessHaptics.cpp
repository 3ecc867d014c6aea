/*
 * Records haptic calls in a bounded log and tracks whether the engine is started, without any
 * device behind it.
 */
#include "platform/headless/HeadlessHaptics.h"

namespace platform {

std::string_view HeadlessHaptics::OpName(Op op) {
    switch (op) {
    case Op::Initialize:
        return "Initialize";
    case Op::Release:
        return "Release";
    case Op::Play:
        return "Play";
    }
    return "Unknown";
}

void HeadlessHaptics::Record(const Call& call) {
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back(call);
    // Keeps counting after old entries are dropped: 1001 calls leave 1000 in the log.
    ++callCount_;
}

bool HeadlessHaptics::Initialize() {
    // Recorded before the flag changes, so a first Initialize logs false and a second one in a row
    // logs true.
    Record({Op::Initialize, {}, started_});
    started_ = true;
    return true;
}

void HeadlessHaptics::Release() {
    Record({Op::Release, {}, started_});
    started_ = false;
}

void HeadlessHaptics::Play(engine::HapticPreset preset) {
    Record({Op::Play, preset, started_});
}

std::vector<HeadlessHaptics::Call> HeadlessHaptics::CallsOf(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<engine::HapticPreset> HeadlessHaptics::Played() const {
    std::vector<engine::HapticPreset> out;
    for (const Call& c : calls_)
        if (c.op == Op::Play) out.push_back(c.preset);
    return out;
}

} // namespace platform
