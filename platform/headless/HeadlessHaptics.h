// The haptics engine of tests and automation: nothing vibrates; every call is recorded in order,
// with whether the engine was started when a preset played.
#pragma once

#include <string_view>
#include <vector>

#include "engine/services/Haptics.h"

namespace platform {

class HeadlessHaptics : public engine::IHaptics {
public:
    enum class Op { Initialize, Release, Play };
    static std::string_view OpName(Op op);

    struct Call {
        Op op;
        engine::HapticPreset preset = engine::HapticPreset::Selection; // Play only
        bool started = false; // the engine's state when the call came
    };

    bool Initialize() override;
    void Release() override;
    void Play(engine::HapticPreset preset) override;

    bool IsStarted() const { return started_; }
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsOf(Op op) const;
    // The presets played, in order.
    std::vector<engine::HapticPreset> Played() const;
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    bool started_ = false;
};

} // namespace platform
