// Easing curves: the standard set by name, each a plain float(float) from 0..1 progress to 0..1
// eased progress. The curves come from tweeny; this file only names them.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InElastic = 22,
    OutElastic = 23,
    InOutElastic = 24,
    InBack = 25,
    OutBack = 26,
    InOutBack = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = 31;

// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1 (and 0 for NaN); elastic and
// back overshoot in between.
using EaseFn = float (*)(float);

// An unknown value logs once per call and falls back to the default curve.
EaseFn EaseFunction(Ease ease);
// "OutQuad" for Ease::OutQuad; "Unknown" for a value outside the set.
std::string_view EaseName(Ease ease);
// The curve named so, ignoring case ("outquad" works too).
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
