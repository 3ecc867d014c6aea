#include "platform/common/DataFolder.h"

#include <cstdlib>

namespace platform {

std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home) {
    // Relative values are ignored, as the XDG rules say: they would depend on where we started.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "brisvan2";
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local/share/brisvan2";
    return std::nullopt;
}

std::optional<std::filesystem::path> UserDataFolder() {
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace platform
