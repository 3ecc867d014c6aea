// Where a desktop keeps the player's data: $XDG_DATA_HOME/brisvan2, or ~/.local/share/brisvan2.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// Empty when neither variable gives an absolute folder (nowhere safe to write).
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);
std::optional<std::filesystem::path> UserDataFolder(); // from the environment

} // namespace platform
