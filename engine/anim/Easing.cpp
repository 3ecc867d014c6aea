/*
 * Maps each Ease value to a curve function and a name through one constexpr table, kCurves.
 * EaseFunction and EaseName index it by the enum's number, which works because a static_assert
 * holds the table to enum order; EaseFromName scans it by name. Values outside the enum are caught
 * by Find, which the first two share, so no lookup reads past the table.
 */
#include "engine/anim/Easing.h"

#include <array>
#include <string>

#include <tweeny/easing.h>

#include "engine/services/Log.h"

namespace engine {
namespace {

// tweeny's exponential curves miss their ends by about 0.001 (2^-10) and NaN would pass through,
// so every curve is pinned to 0 and 1 at its ends here; the interior is tweeny's.
template <const auto& Curve> float Pinned(float t) {
    // Written as a negation so that NaN, which fails t > 0, also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Curve.run(t, 0.f, 1.f);
}

using E = tweeny::easing;

struct Row {
    Ease ease;
    std::string_view name;
    EaseFn fn;
};

// The one table of the curves: value, name, function, in enum order.
constexpr std::array<Row, kEaseCount> kCurves{{
    {Ease::Linear, "Linear", Pinned<E::linear>},
    {Ease::InSine, "InSine", Pinned<E::sinusoidalIn>},
    {Ease::OutSine, "OutSine", Pinned<E::sinusoidalOut>},
    {Ease::InOutSine, "InOutSine", Pinned<E::sinusoidalInOut>},
    {Ease::InQuad, "InQuad", Pinned<E::quadraticIn>},
    {Ease::OutQuad, "OutQuad", Pinned<E::quadraticOut>},
    {Ease::InOutQuad, "InOutQuad", Pinned<E::quadraticInOut>},
    {Ease::InCubic, "InCubic", Pinned<E::cubicIn>},
    {Ease::OutCubic, "OutCubic", Pinned<E::cubicOut>},
    {Ease::InOutCubic, "InOutCubic", Pinned<E::cubicInOut>},
    {Ease::InQuart, "InQuart", Pinned<E::quarticIn>},
    {Ease::OutQuart, "OutQuart", Pinned<E::quarticOut>},
    {Ease::InOutQuart, "InOutQuart", Pinned<E::quarticInOut>},
    {Ease::InQuint, "InQuint", Pinned<E::quinticIn>},
    {Ease::OutQuint, "OutQuint", Pinned<E::quinticOut>},
    {Ease::InOutQuint, "InOutQuint", Pinned<E::quinticInOut>},
    {Ease::InExpo, "InExpo", Pinned<E::exponentialIn>},
    {Ease::OutExpo, "OutExpo", Pinned<E::exponentialOut>},
    {Ease::InOutExpo, "InOutExpo", Pinned<E::exponentialInOut>},
    {Ease::InCirc, "InCirc", Pinned<E::circularIn>},
    {Ease::OutCirc, "OutCirc", Pinned<E::circularOut>},
    {Ease::InOutCirc, "InOutCirc", Pinned<E::circularInOut>},
    {Ease::InElastic, "InElastic", Pinned<E::elasticIn>},
    {Ease::OutElastic, "OutElastic", Pinned<E::elasticOut>},
    {Ease::InOutElastic, "InOutElastic", Pinned<E::elasticInOut>},
    {Ease::InBack, "InBack", Pinned<E::backIn>},
    {Ease::OutBack, "OutBack", Pinned<E::backOut>},
    {Ease::InOutBack, "InOutBack", Pinned<E::backInOut>},
    {Ease::InBounce, "InBounce", Pinned<E::bounceIn>},
    {Ease::OutBounce, "OutBounce", Pinned<E::bounceOut>},
    {Ease::InOutBounce, "InOutBounce", Pinned<E::bounceInOut>},
}};

// A table short of a row is caught too: the missing rows are zero-filled, so their ease is 0 and
// fails to match the index.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kCurves.size(); ++i)
        if (static_cast<std::size_t>(kCurves[i].ease) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "kCurves must list every Ease in enum order");

const Row* Find(Ease ease) {
    // A negative value wraps to a huge unsigned number, so the one upper bound rejects it as well.
    const auto i = static_cast<std::size_t>(ease);
    return i < kCurves.size() ? &kCurves[i] : nullptr;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

EaseFn EaseFunction(Ease ease) {
    if (const Row* row = Find(ease)) return row->fn;
    Log::Warning("Unknown easing curve " + std::to_string(static_cast<int>(ease)) + ", using " +
                 std::string(EaseName(kDefaultEase)));
    // Can't be null: kDefaultEase is a row of the table.
    return Find(kDefaultEase)->fn;
}

std::string_view EaseName(Ease ease) {
    const Row* row = Find(ease);
    // "Unknown" names no row, so EaseFromName doesn't turn it back into a curve.
    return row ? row->name : "Unknown";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The names differ by more than case, so at most one row matches; an empty name matches none.
    for (const Row& row : kCurves)
        if (SameIgnoringCase(row.name, name)) return row.ease;
    return std::nullopt;
}

} // namespace engine
