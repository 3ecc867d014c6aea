/*
 * Both lookups scan the same small table, so an event's preset and its name come from one row.
 */
#include "game/settings/HapticTypes.h"

#include <array>

namespace Brisvan {
namespace {

struct Row {
    HapticType type;
    std::string_view name;
    engine::HapticPreset preset;
};
constexpr std::array<Row, 3> kTable{{
    {HapticType::UIPOPUP, "UIPOPUP", engine::HapticPreset::MediumImpact},
    {HapticType::CLEAR, "CLEAR", engine::HapticPreset::Failure},
    {HapticType::MATCH, "MATCH", engine::HapticPreset::Success},
}};

} // namespace

std::optional<engine::HapticPreset> HapticPresetOf(HapticType type) {
    for (const Row& row : kTable)
        if (row.type == type) return row.preset;
    // Reached when no row matches, such as an integer outside the enumeration cast to the type.
    return std::nullopt;
}

std::string_view HapticTypeName(HapticType type) {
    for (const Row& row : kTable)
        if (row.type == type) return row.name;
    return "Unknown";
}

} // namespace Brisvan
