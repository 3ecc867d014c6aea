// Where the game finds LevelData/ and Localization/ when the command line does not say.
#pragma once

#include <filesystem>
#include <optional>

namespace Brisvan {

// An installed game keeps its resources in ../share/brisvan2 beside its bin/ (or games/), so a
// moved install still finds them. Only the program in the build's own output folder falls back
// to the source tree: an installed copy never reads a checkout that happens to lie around.
std::optional<std::filesystem::path> FindResourceRoot(const std::filesystem::path& programFolder,
                                                      const std::filesystem::path& buildFolder,
                                                      const std::filesystem::path& sourceFolder);
// The folder of the running program; empty when the system does not say.
std::filesystem::path ProgramFolder();

} // namespace Brisvan
