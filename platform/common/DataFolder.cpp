/*
 * Works out the player's folders from environment values and tidies the data folder. The path
 * functions build paths from the strings they are given and leave the disk alone; the forms
 * without arguments read the environment and pass it on. MoveOldCache and ClearStaleTemps do
 * change the disk: they judge an entry by what it is itself, so a link is not taken for its
 * target, and they log what was moved, removed or could not be removed.
 */
#include "platform/common/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"

namespace platform {

std::optional<std::filesystem::path> UserFolder(const char* xdgHome, const char* home,
                                                std::string_view underHome) {
    // Relative values are ignored, as the XDG rules say: they would depend on where we started.
    if (xdgHome && *xdgHome && std::filesystem::path(xdgHome).is_absolute())
        return std::filesystem::path(xdgHome) / "brisvan2";
    // An XDG value that is unset, empty or relative ends up here: HOME as /home/player with
    // ".cache" gives /home/player/.cache/brisvan2. HOME has to pass the same test.
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / underHome / "brisvan2";
    return std::nullopt;
}

std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home) {
    return UserFolder(xdgDataHome, home, ".local/share");
}

std::optional<std::filesystem::path> UserDataFolder() {
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

UserFolders UserFoldersFromEnvironment() {
    const char* home = std::getenv("HOME");
    return {UserFolder(std::getenv("XDG_CONFIG_HOME"), home, ".config"), UserDataFolder(),
            UserFolder(std::getenv("XDG_CACHE_HOME"), home, ".cache")};
}

void MoveOldCache(const std::filesystem::path& dataFolder, const std::filesystem::path& cache) {
    namespace fs = std::filesystem;
    // `cache` may be this very folder reached by another route. The equivalence test below then
    // ends the call; without it the removal further down would delete the cache in use.
    const fs::path old = dataFolder / kOldCacheName;
    std::error_code ec;
    // A link is not ours to follow or move; only a real folder left by an earlier version goes.
    if (!fs::is_directory(fs::symlink_status(old, ec)) || fs::equivalent(old, cache, ec)) return;
    if (!fs::exists(fs::symlink_status(cache, ec))) {
        fs::create_directories(cache.parent_path(), ec);
        // A parent that could not be created needs no handling of its own: the rename then fails
        // too, and its code decides what happens next.
        ec.clear();
        fs::rename(old, cache, ec);
        if (!ec) {
            engine::Log::Write("Data: moved the sound cache from " + old.string() + " to " + cache.string());
            return;
        }
    }
    // Another file system, or a cache already in its place: the old one is made again on demand.
    std::error_code removed;
    fs::remove_all(old, removed);
    if (removed)
        engine::Log::Warning("Data: cannot remove the old sound cache " + old.string() + " (" +
                             removed.message() + ")");
    else
        engine::Log::Write("Data: removed the old sound cache " + old.string() + "; it is made again in " +
                           cache.string());
}

namespace {

namespace fs = std::filesystem;

bool IsTempName(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string_view suffix = kDurableTempSuffix;
    // Strictly longer, so a file called just ".tmp" stays while "prefs.json.tmp" matches.
    return name.size() > suffix.size() && name.ends_with(suffix);
}

// The stale files of one folder, and of its folders too while `depth` is above 0.
void ClearFolder(const fs::path& folder, int depth, std::vector<fs::path>& removed, std::string& failed) {
    std::error_code ec;
    // A folder that is missing or cannot be opened sets `ec`, so the loop is not entered and
    // nothing is reported.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entry;
        const fs::file_status status = it->symlink_status(entry); // a link is never followed
        if (entry) continue;
        // A folder met at depth 0 falls through to the next test, which takes regular files alone,
        // so even one named "x.tmp" stays.
        if (fs::is_directory(status) && depth > 0) {
            ClearFolder(it->path(), depth - 1, removed, failed);
        } else if (fs::is_regular_file(status) && IsTempName(it->path())) {
            // False without an error means the file had already gone; it then counts as neither
            // removed nor failed.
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
