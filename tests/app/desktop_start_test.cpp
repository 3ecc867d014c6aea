// Starting the game binary where it cannot open its window: one line saying what is missing and
// how to run headless, and exit status 1. And the options it lists.
#include <gtest/gtest.h>

#include "tests/app/DesktopSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace app_testing;

// Runs the game binary as a child process with a changed environment, then checks how it ended and
// everything it printed. Each test owns a temporary folder that RunGame uses for both the log and
// the game's data, so the runs within one test share it and must go one after another. An empty
// exit means the process never started or outlived its 15 seconds, which is why the tests assert
// on it before reading a status.
struct GameRun {
    std::optional<Exit> exit;
    std::string output;
};

GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& drop,
                const std::vector<std::string>& add, const testing_support::TempFolder& folder) {
    std::vector<std::string> argv{BRISVAN2_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    // Every run in a folder logs to this same name, so the tests' newline counts depend on Spawn
    // starting the log afresh.
    const auto log = folder / "out.log";
    std::vector<std::string> env = add;
    env.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    const Spawned s = Spawn(argv, Environment(drop, env), log.string());
    // A failed spawn hands its error back as the output, with no exit to go with it.
    if (!s.pid) return {std::nullopt, s.error};
    GameRun run;
    run.exit = WaitFor(s.pid, 15000ms);
    // The second wait lets the killed child end before its log is read. Its result is dropped, so
    // run.exit stays empty and the caller still sees a timeout.
    if (!run.exit) kill(s.pid, SIGKILL), WaitFor(s.pid, 5000ms);
    run.output = ReadFile(log);
    return run;
}

// A display number no X server holds (they pick the lowest free ones).
std::string UnusedDisplay() {
    // With sockets X7300 and X7301 present, the loop stops at 7302 and the result is ":7302". The
    // number is only looked up, not reserved.
    int n = 7300;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        ++n;
    return ":" + std::to_string(n);
}

TEST(DesktopStartTest, WhatIsMissingIsOneLineWithTheHeadlessWayAndStatusOne) {
    testing_support::TempFolder folder;
    // Well-formed but naming no font directory, so fontconfig has no fonts to offer.
    folder.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    struct Case {
        const char* what;
        std::vector<std::string> drop, add;
        const char* says;
    };
    // The last case drops nothing: the font message is expected whatever display the test itself
    // runs under.
    const Case cases[] = {
        {"no display", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}, "no display"},
        {"a display with no server",
         {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         {"DISPLAY=" + UnusedDisplay()},
         "no display"},
        {"no fonts", {}, {"FONTCONFIG_FILE=" + (folder / "fonts.conf").string()}, "fonts-nanum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun run = RunGame({"--quit-after", "0"}, c.drop, c.add, folder);
        ASSERT_TRUE(run.exit) << "still running";
        // Death by a signal is told apart from a normal exit here, so a crash is reported as one.
        EXPECT_TRUE(run.exit->exited) << "killed by signal " << run.exit->signal;
        EXPECT_EQ(run.exit->status, 1);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // rfind with position 0 can match only at the very start, which makes this a prefix check.
        EXPECT_EQ(run.output.rfind("brisvan2: cannot start: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("brisvan2 --headless"), std::string::npos) << run.output;
    }
}

TEST(DesktopStartTest, HelpListsEveryOptionAndVersionPrintsTheVersion) {
    testing_support::TempFolder folder;
    const GameRun help = RunGame({"--help"}, {"DISPLAY"}, {}, folder);
    ASSERT_TRUE(help.exit);
    EXPECT_EQ(help.exit->status, 0);
    for (const char* option :
         {"--headless", "--screenshot", "--renderer", "--touch", "--no-sound", "--quit-after", "--width",
          "--height", "--resources", "--today", "--version", "--help"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option << " is not in\n" << help.output;
    const GameRun version = RunGame({"--version"}, {"DISPLAY"}, {}, folder);
    ASSERT_TRUE(version.exit);
    EXPECT_EQ(version.exit->status, 0);
    EXPECT_EQ(version.output.rfind("brisvan2 ", 0), 0u) << version.output;
}

TEST(DesktopStartTest, ABadOptionIsOneLineNamingItAndStatusTwo) {
    testing_support::TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        const char* names;
    };
    // "1e999" is too large for a double. The last value carries a line break and 5000 more
    // characters, so echoing it raw would fail both the one-line count and the 300-byte limit
    // below.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--width", "abc"}, "--width"},
        {{"--headless", "--seed", "-1"}, "--seed"},
        {{"--quit-after", "-3"}, "--quit-after"},
        {{"--quit-after", "1e999"}, "--quit-after"},
        {{"--width", "12\nbrisvan2: a line of its own" + std::string(5000, 'x')}, "--width"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters to keep the oversized argument from flooding the trace.
        SCOPED_TRACE(c.args.back().substr(0, 40));
        const GameRun run = RunGame(c.args, {"DISPLAY"}, {}, folder);
        ASSERT_TRUE(run.exit);
        EXPECT_EQ(run.exit->status, 2);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output.substr(0, 400);
        EXPECT_EQ(run.output.rfind("brisvan2: ", 0), 0u) << run.output.substr(0, 400);
        EXPECT_NE(run.output.find(c.names), std::string::npos) << run.output.substr(0, 400);
        EXPECT_LT(run.output.size(), 300u) << run.output.substr(0, 400);
    }
    // --help names the program, not the path it was started by.
    const GameRun help = RunGame({"--help"}, {"DISPLAY"}, {}, folder);
    ASSERT_TRUE(help.exit);
    EXPECT_NE(help.output.find("Usage: brisvan2 ["), std::string::npos) << help.output.substr(0, 200);
}

TEST(DesktopStartTest, ADayThatIsNoDayIsOneLineAndStatusTwo) {
    testing_support::TempFolder folder;
    // A line break or a hundred kilobytes of the day stay inside the one short line.
    for (const std::string& day :
         std::vector<std::string>{"2025-02-30", "03/02/2025", "tomorrow",
                                  "2025-03-02\nbrisvan2: a line of its own", std::string(100000, '9')}) {
        SCOPED_TRACE(day.substr(0, 40));
        const GameRun run = RunGame({"--today", day, "--headless", "--script", "-"}, {"DISPLAY"}, {}, folder);
        ASSERT_TRUE(run.exit);
        EXPECT_EQ(run.exit->status, 2);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output.substr(0, 300);
        // "2025-02-30" has the right shape but is no calendar day, so matching the pattern is not
        // enough to be accepted.
        EXPECT_NE(run.output.find("YYYY-MM-DD"), std::string::npos) << run.output.substr(0, 300);
        EXPECT_LT(run.output.size(), 200u) << run.output.substr(0, 300);
    }
}

TEST(DesktopStartTest, HeadlessSavesThePictureWithNoDisplayAtAll) {
    testing_support::TempFolder folder;
    const auto png = folder / "demo.png";
    const GameRun run =
        RunGame({"--headless", "--screenshot", png.string()}, {"DISPLAY", "WAYLAND_DISPLAY"}, {}, folder);
    ASSERT_TRUE(run.exit);
    EXPECT_EQ(run.exit->status, 0) << run.output;
    // This overload of file_size throws if the picture is missing, which also fails the test.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

} // namespace
