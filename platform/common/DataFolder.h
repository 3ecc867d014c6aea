// Where a desktop keeps the player's data: $XDG_DATA_HOME/brisvan2, or ~/.local/share/brisvan2.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// Empty when neither variable gives an absolute folder (nowhere safe to write).
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);
std::optional<std::filesystem::path> UserDataFolder(); // from the environment

// Removes the temporary files that writes cut short (a kill between writing "<file>.tmp" and
// renaming it over its file) left in the data folder and the folders right inside it, with one
// log line naming them. Only regular files named "<something>.tmp" go; a link is left, and so is
// what it points at. Called at start, before anything reads or writes there.
std::vector<std::filesystem::path> ClearStaleTemps(const std::filesystem::path& folder);

} // namespace platform
