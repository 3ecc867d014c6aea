// The durable replacement of a small file as the file system sees it: the new text is put on
// storage before it is renamed over the old file, and the folder after, so a power cut at any
// point leaves one whole file; a sync that fails is reported and leaves the old file, or says the
// new one may not have reached storage.
#include "platform/common/DurableFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::DurableFileCalls;

// Puts in calls that log what each did, by path, and pass it on; `failSync` makes the sync of
// that path fail as a full or failing disk would. The system's calls come back at the end.
class RecordedCalls {
public:
    explicit RecordedCalls(std::string failSync = {}) : failSync_(std::move(failSync)) {
        const DurableFileCalls system = platform::SystemFileCalls();
        platform::FileCallsForDurableWrites() = {[this, system](const char* path, int flags, unsigned mode) {
                                                     const int fd = system.open(path, flags, mode);
                                                     if (fd >= 0) paths_[fd] = Name(path);
                                                     log.push_back("open " + Name(path));
                                                     return fd;
                                                 },
                                                 [this, system](int fd) {
                                                     log.push_back("fsync " + paths_[fd]);
                                                     if (paths_[fd] == failSync_) {
                                                         errno = EIO;
                                                         return -1;
                                                     }
                                                     return system.fsync(fd);
                                                 },
                                                 [this, system](int fd) {
                                                     log.push_back("close " + paths_[fd]);
                                                     paths_.erase(fd);
                                                     return system.close(fd);
                                                 },
                                                 [this, system](const char* from, const char* to) {
                                                     log.push_back("rename " + Name(from) + " " + Name(to));
                                                     return system.rename(from, to);
                                                 }};
    }
    ~RecordedCalls() { platform::FileCallsForDurableWrites() = platform::SystemFileCalls(); }
    RecordedCalls(const RecordedCalls&) = delete;
    RecordedCalls& operator=(const RecordedCalls&) = delete;

    std::vector<std::string> log;

private:
    // The folder as "dir", files by their own name, so the log reads the same in any folder.
    static std::string Name(const char* path) {
        const fs::path p(path);
        return fs::is_directory(p) ? "dir" : p.filename().string();
    }
    std::string failSync_;
    std::map<int, std::string> paths_;
};

TEST(DurableFile, TheNewTextReachesStorageBeforeTheRenameAndTheFolderAfterIt) {
    testing_support::TempFolder folder;
    folder.Write("scores.json", "old");
    RecordedCalls calls;
    std::string error;
    ASSERT_TRUE(platform::ReplaceFileDurably(folder / "scores.json", "new", error)) << error;
    EXPECT_EQ(folder.Read("scores.json"), "new");
    const std::vector<std::string> expected = {"open scores.json.tmp",
                                               "fsync scores.json.tmp",
                                               "close scores.json.tmp",
                                               "rename scores.json.tmp scores.json",
                                               "open dir",
                                               "fsync dir",
                                               "close dir"};
    EXPECT_EQ(calls.log, expected);
}

TEST(DurableFile, AFailedSyncIsReportedAndSaysWhatBecameOfTheOldFile) {
    const struct {
        const char* failing;
        const char* kept; // the file afterwards
        const char* said; // in the error
    } cases[] = {
        {"scores.json.tmp", "old", "sync failed"}, // the old file stands, the new one is gone
        {"dir", "new", "the folder"},              // replaced, but maybe not on storage yet
    };
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        folder.Write("scores.json", "old");
        RecordedCalls calls(c.failing);
        std::string error;
        EXPECT_FALSE(platform::ReplaceFileDurably(folder / "scores.json", "new", error)) << c.failing;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.failing << ": " << error;
        EXPECT_EQ(folder.Read("scores.json"), c.kept) << c.failing;
        EXPECT_FALSE(fs::exists(folder / "scores.json.tmp")) << c.failing;
    }
}

// A second file moved aside within the same second (and the next, should the clock tick) takes a
// numbered name: nothing kept aside before is written over.
TEST(DurableFile, AFileMovedAsideNeverTakesTheNameOfOneMovedAsideBefore) {
    testing_support::TempFolder folder;
    const auto stamp = [](std::chrono::system_clock::time_point at) {
        const std::time_t t = std::chrono::system_clock::to_time_t(at);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
        return std::string(text);
    };
    const auto now = std::chrono::system_clock::now();
    for (const auto at : {now, now + std::chrono::seconds(1)})
        folder.Write("prefs.json.corrupt-" + stamp(at), "kept before");
    folder.Write("prefs.json", "damaged");
    std::string error;
    const std::optional<fs::path> aside = platform::MoveFileAside(folder / "prefs.json", error);
    ASSERT_TRUE(aside) << error;
    EXPECT_FALSE(fs::exists(folder / "prefs.json"));
    for (const auto at : {now, now + std::chrono::seconds(1)})
        EXPECT_EQ(folder.Read("prefs.json.corrupt-" + stamp(at)), "kept before");
    EXPECT_EQ(folder.Read(aside->filename()), "damaged");
}

} // namespace
