/*
 * Picks the resource folder by looking at the disk, trying the installed layout before the source
 * tree.
 */
#include "app/ResourceRoot.h"

#include <SDL.h>

#include <system_error>

namespace Brisvan {
namespace {

// Both folders must be there; an error while looking counts as no instead of throwing.
bool HoldsResources(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "LevelData", error) &&
           std::filesystem::is_directory(folder / "Localization", error);
}

} // namespace

std::optional<std::filesystem::path> FindResourceRoot(const std::filesystem::path& programFolder,
                                                      const std::filesystem::path& buildFolder,
                                                      const std::filesystem::path& sourceFolder) {
    // An empty path would make the installed path relative to the working directory.
    if (programFolder.empty()) return std::nullopt;
    const std::filesystem::path installed = programFolder / ".." / "share" / "brisvan2";
    if (HoldsResources(installed)) return installed.lexically_normal();
    std::error_code error;
    // Compares the folders themselves, not their spelling, so a symbolic link still matches.
    if (std::filesystem::equivalent(programFolder, buildFolder, error) && HoldsResources(sourceFolder))
        return sourceFolder;
    return std::nullopt;
}

std::filesystem::path ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    // SDL allocated the string, so it is freed with SDL_free once the path has copied it.
    SDL_free(base);
    return folder;
}

} // namespace Brisvan
