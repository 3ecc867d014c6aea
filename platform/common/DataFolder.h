// Where a desktop keeps the player's files, by the XDG base directories: the settings in
// $XDG_CONFIG_HOME/brisvan2 (~/.config), the progress in $XDG_DATA_HOME/brisvan2 (~/.local/share)
// and what can be made again in $XDG_CACHE_HOME/brisvan2 (~/.cache).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Empty when neither variable gives an absolute folder (nowhere safe to write). `underHome` is
// the folder below HOME used when the XDG variable is unset, such as ".local/share".
std::optional<std::filesystem::path> UserFolder(const char* xdgHome, const char* home,
                                                std::string_view underHome);
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);
std::optional<std::filesystem::path> UserDataFolder(); // from the environment

struct UserFolders {
    std::optional<std::filesystem::path> config, data, cache;
};
UserFolders UserFoldersFromEnvironment();

// Earlier versions kept the sound cache in the data folder, as "cache". Moves it to `cache` once
// (or, when that cannot be done by a rename, removes it: it is made again on the next start),
// with one log line. A folder already at `cache` wins.
void MoveOldCache(const std::filesystem::path& dataFolder, const std::filesystem::path& cache);
inline constexpr const char* kOldCacheName = "cache";

// Removes the temporary files that writes cut short (a kill between writing "<file>.tmp" and
// renaming it over its file) left in the data folder and the folders right inside it, with one
// log line naming them. Only regular files named "<something>.tmp" go; a link is left, and so is
// what it points at. Called at start, before anything reads or writes there.
std::vector<std::filesystem::path> ClearStaleTemps(const std::filesystem::path& folder);

} // namespace platform
