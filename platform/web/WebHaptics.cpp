#include "platform/web/WebHaptics.h"

#include <emscripten.h>

#include <array>

#include "engine/services/Log.h"

namespace platform {
namespace {

// The JavaScript in EM_JS is not C++.
// clang-format off
EM_JS(int, brisvan2_can_vibrate, (), {
    return typeof navigator.vibrate === "function" ? 1 : 0;
});

EM_JS(void, brisvan2_vibrate, (const int* pattern, int count), {
    try {
        navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
    } catch (e) {
    }
});
// clang-format on

// Milliseconds on, off, on ...: a tick for a selection, longer pulses for heavier impacts, and
// the notifications as two or three beats.
struct Pattern {
    engine::HapticPreset preset;
    std::array<int, 5> ms;
    int count;
};
constexpr std::array<Pattern, 7> kPatterns{{
    {engine::HapticPreset::Selection, {8}, 1},
    {engine::HapticPreset::LightImpact, {12}, 1},
    {engine::HapticPreset::MediumImpact, {20}, 1},
    {engine::HapticPreset::HeavyImpact, {35}, 1},
    {engine::HapticPreset::Success, {15, 60, 25}, 3},
    {engine::HapticPreset::Warning, {25, 80, 25}, 3},
    {engine::HapticPreset::Failure, {30, 50, 30, 50, 30}, 5},
}};

} // namespace

bool WebHaptics::Initialize() {
    started_ = brisvan2_can_vibrate() != 0;
    if (!started_ && !told_) {
        told_ = true;
        engine::Log::Write("Haptics: this browser cannot vibrate");
    }
    return started_;
}

void WebHaptics::Release() {
    started_ = false;
}

void WebHaptics::Play(engine::HapticPreset preset) {
    if (!started_) return;
    for (const Pattern& p : kPatterns)
        if (p.preset == preset) return brisvan2_vibrate(p.ms.data(), p.count);
}

} // namespace platform
