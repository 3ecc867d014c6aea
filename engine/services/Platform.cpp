/*
 * Looks platform kinds and names up in one table, so both directions agree. Names must match
 * exactly, case included, and "Unknown" is only an answer: it does not read back as a kind.
 */
#include "engine/services/Platform.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<PlatformKind, std::string_view>, 4> kNames{{
    {PlatformKind::Android, "Android"},
    {PlatformKind::IOS, "iOS"},
    {PlatformKind::Desktop, "Desktop"},
    {PlatformKind::Web, "Web"},
}};

} // namespace

std::string_view PlatformKindName(PlatformKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "Unknown";
}

std::optional<PlatformKind> PlatformKindFromName(std::string_view name) {
    for (const auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

} // namespace engine
