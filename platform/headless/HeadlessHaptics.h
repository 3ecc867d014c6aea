// The haptics engine of tests and automation: nothing vibrates; the last calls are recorded in
// order, with whether the engine was started when a preset played.
#pragma once

#include <cstddef>
#include <deque>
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
    // The last kKeptCalls calls, oldest first (a long script makes millions), and how many in all.
    static constexpr std::size_t kKeptCalls = 1000;
    const std::deque<Call>& Calls() const { return calls_; }
    std::size_t CallCount() const { return callCount_; }
    std::vector<Call> CallsOf(Op op) const;
    // The presets played, in order.
    std::vector<engine::HapticPreset> Played() const;
    void ClearCalls() { calls_.clear(), callCount_ = 0; }

private:
    void Record(const Call& call);

    std::deque<Call> calls_;
    std::size_t callCount_ = 0;
    bool started_ = false;
};

} // namespace platform
