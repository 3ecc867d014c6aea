#include "platform/common/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"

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

namespace {

namespace fs = std::filesystem;

bool IsTempName(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string_view suffix = kDurableTempSuffix;
    return name.size() > suffix.size() && name.ends_with(suffix);
}

// The stale files of one folder, and of its folders too while `depth` is above 0.
void ClearFolder(const fs::path& folder, int depth, std::vector<fs::path>& removed, std::string& failed) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entry;
        const fs::file_status status = it->symlink_status(entry); // a link is never followed
        if (entry) continue;
        if (fs::is_directory(status) && depth > 0) {
            ClearFolder(it->path(), depth - 1, removed, failed);
        } else if (fs::is_regular_file(status) && IsTempName(it->path())) {
            if (fs::remove(it->path(), entry))
                removed.push_back(it->path());
            else if (entry)
                failed += (failed.empty() ? "" : ", ") + it->path().string() + " (" + entry.message() + ")";
        }
    }
}

} // namespace

std::vector<fs::path> ClearStaleTemps(const fs::path& folder) {
    std::vector<fs::path> removed;
    std::string failed;
    ClearFolder(folder, 1, removed, failed);
    if (!removed.empty()) {
        std::string names;
        for (const fs::path& file : removed)
            names += (names.empty() ? "" : ", ") + fs::relative(file, folder).string();
        engine::Log::Write("Data: removed " + std::to_string(removed.size()) +
                           " temporary file(s) of writes cut short: " + names);
    }
    if (!failed.empty()) engine::Log::Warning("Data: cannot remove the stale temporary file(s) " + failed);
    return removed;
}

} // namespace platform
