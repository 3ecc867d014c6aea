/*
 * Translates haptic presets to names and back by scanning one shared table, so both directions
 * agree.
 */
#include "engine/services/Haptics.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The count is part of the type, so a new row needs a larger number here.
constexpr std::array<std::pair<HapticPreset, std::string_view>, 7> kNames{{
    {HapticPreset::Selection, "Selection"},
    {HapticPreset::LightImpact, "LightImpact"},
    {HapticPreset::MediumImpact, "MediumImpact"},
    {HapticPreset::HeavyImpact, "HeavyImpact"},
    {HapticPreset::Success, "Success"},
    {HapticPreset::Warning, "Warning"},
    {HapticPreset::Failure, "Failure"},
}};

} // namespace

std::string_view HapticPresetName(HapticPreset preset) {
    for (const auto& [p, name] : kNames)
        if (p == preset) return name;
    return "Unknown";
}

std::optional<HapticPreset> HapticPresetFromName(std::string_view name) {
    for (const auto& [p, n] : kNames)
        if (n == name) return p;
    // The comparison is exact, case included: "success" finds no preset.
    return std::nullopt;
}

} // namespace engine
