/*
 * Turns the two audio enumerations into names by a linear search, through one template shared by
 * both tables.
 */
#include "game/settings/AudioTypes.h"

#include <array>
#include <utility>

namespace Brisvan {
namespace {

// The row count is part of the type, so a new value needs a row and a higher count; without its
// row it reads as "Unknown".
constexpr std::array<std::pair<AudioSourceType, std::string_view>, 2> kTypeNames{{
    {AudioSourceType::Music, "Music"},
    {AudioSourceType::Audio, "Audio"},
}};

constexpr std::array<std::pair<AudioSourceClip, std::string_view>, 7> kClipNames{{
    {AudioSourceClip::Pickup, "Pickup"},
    {AudioSourceClip::Drop, "Drop"},
    {AudioSourceClip::Cancel, "Cancel"},
    {AudioSourceClip::Rotate, "Rotate"},
    {AudioSourceClip::Clear, "Clear"},
    {AudioSourceClip::Notification, "Notification"},
    {AudioSourceClip::Button, "Button"},
}};

// The returned views point at string literals, so callers may keep them for as long as the program
// runs.
template <class Table, class E> std::string_view NameIn(const Table& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return "Unknown";
}

} // namespace

std::string_view AudioSourceTypeName(AudioSourceType type) {
    return NameIn(kTypeNames, type);
}
std::string_view AudioSourceClipName(AudioSourceClip clip) {
    return NameIn(kClipNames, clip);
}

} // namespace Brisvan
