/*
 * Tests which folder holds the player's data, picked from an XDG and a home value, and what a
 * backend's start does to files already there. The first test is a table of inputs and results.
 * The second fills a temporary folder, runs a headless backend over it, checks files and log, then
 * starts another backend to see that nothing is cleared or logged twice.
 */
#include "platform/common/DataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(DataFolder, FollowsXdgThenHomeAndIgnoresRelativePaths) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // Only an absolute path counts: "relative" as the first value falls through to home just as
    // null and "" do, and a relative home gives no folder.
    const Case cases[] = {
        {"/data", "/home/p", "/data/brisvan2"},
        {nullptr, "/home/p", "/home/p/.local/share/brisvan2"},
        {"", "/home/p", "/home/p/.local/share/brisvan2"},
        {"relative", "/home/p", "/home/p/.local/share/brisvan2"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::UserDataFolder(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(null)");
}

// A kill between writing "<file>.tmp" and renaming it over its file leaves the temporary file
// behind; the next start clears every such file of the data folder and the folders in it (the
// sound cache), keeps everything else, and reads the real files as they were.
TEST(DataFolder, AStartClearsTheTemporaryFilesOfWritesCutShort) {
    namespace fs = std::filesystem;
    testing_support::TempFolder data, outside;
    data.Write("prefs.json", R"({"SAVED_LEVEL_CL": 4})");
    const std::vector<std::string> stale{"prefs.json.tmp", "leaderboard.json.tmp",
                                         "prefs.json.corrupt-20270104T050000Z.tmp",
                                         "cache/music-44100.bvsound.tmp"};
    for (const std::string& name : stale)
        data.Write(name, R"({"SAVED_LEV)"); // torn halfway
    // Near misses: ".tmp" has no name before the suffix, "notes.tmpl" and "tmp" do not end in it,
    // "old.tmp" is a folder, and "left.tmp" lies two folders down, deeper than the clearing goes.
    const std::vector<std::string> kept{
        ".tmp", "notes.tmpl", "tmp", "old.tmp/inside", "cache/music-44100.bvsound", "cache/deeper/left.tmp"};
    for (const std::string& name : kept)
        data.Write(name, "keep");
    outside.Write("target.tmp", "theirs");
    // The link's own name ends in .tmp, yet neither it nor its target outside the folder may go.
    fs::create_symlink(outside / "target.tmp", data / "link.tmp");

    platform::HeadlessBackend::Options options;
    options.dataFolder = data.Path();
    engine::LogCapture log;
    {
        platform::HeadlessBackend backend(options);
        EXPECT_EQ(backend.Prefs().GetInt("SAVED_LEVEL_CL", 0), 4);
    }
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(data.Read(name), "keep") << name;
    EXPECT_TRUE(fs::is_symlink(data / "link.tmp"));
    EXPECT_EQ(outside.Read("target.tmp"), "theirs");
    EXPECT_EQ(data.Read("prefs.json"), R"({"SAVED_LEVEL_CL": 4})");

    const auto said = [&] {
        int lines = 0;
        // Counts lines, not files: the four cleared files share one line, so the result is 1.
        for (const std::string& line : log.Lines())
            lines += line.find("temporary file") != std::string::npos;
        return lines;
    };
    EXPECT_EQ(said(), 1);
    EXPECT_TRUE(log.Contains("prefs.json.tmp")) << log.Lines().back();
    EXPECT_TRUE(log.Contains("music-44100.bvsound.tmp"));
    platform::HeadlessBackend again(options);
    EXPECT_EQ(said(), 1); // nothing left to clear, nothing said
}

} // namespace
