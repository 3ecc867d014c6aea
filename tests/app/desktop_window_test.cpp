// The game binary in a window of a virtual X server: what it shows is the frame the headless
// backend draws, inside the portrait view at any window size, and the player's files survive it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "content/Palette.h"
#include "content/scenes/DemoScene.h"
#include "engine/core/Runtime.h"
#include "platform/common/FilePreferenceStore.h"
#include "platform/common/ViewFit.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/app/DesktopSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace app_testing;

struct Rgb {
    int r, g, b;
};
Rgb ToRgb(engine::Color c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}
bool Near(const std::uint8_t* p, Rgb c, int tolerance = 3) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
           std::abs(p[2] - c.b) <= tolerance;
}

// The demo drawn by the headless backend at `size`, then resized the way the window was.
engine::Bitmap HeadlessDemo(engine::Vec2 size, std::optional<engine::Vec2> resizedTo = {}) {
    platform::HeadlessBackend::Options options;
    options.resourceRoot = BRISVAN_SOURCE_DIR;
    options.screenSize = size;
    platform::HeadlessBackend backend(options);
    engine::Runtime rt(backend.Services());
    rt.SetScreenSize(size);
    rt.RegisterScene(Brisvan::kDemoScene, Brisvan::BuildDemoScene);
    rt.LoadSceneNow(Brisvan::kDemoScene);
    rt.Frame(1.0 / 60);
    if (resizedTo) {
        rt.SetScreenSize(*resizedTo);
        rt.Frame(1.0 / 60);
    }
    return backend.Renderer().Capture(rt);
}

// Pixels of `shot` inside `view` that differ from `expected` (drawn at the view's size).
double ShareDiffering(const engine::Bitmap& shot, const platform::PortraitView& view,
                      const engine::Bitmap& expected) {
    if (expected.width != view.width || expected.height != view.height) return 1;
    long differing = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const std::uint8_t* e = expected.Pixel(x, y);
            if (!Near(shot.Pixel(view.x + x, view.y + y), {e[0], e[1], e[2]})) ++differing;
        }
    return double(differing) / (double(view.width) * view.height);
}

// Pixels outside the view that are not the background colour.
long BandPixelsOff(const engine::Bitmap& shot, const platform::PortraitView& view) {
    long off = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const bool inside =
                x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
            if (!inside && !Near(shot.Pixel(x, y), ToRgb(Brisvan::Palette::DefaultLight))) ++off;
        }
    return off;
}

// Ink pixels in a band of rows of the view given as fractions of its height from the top.
long InkBetween(const engine::Bitmap& shot, const platform::PortraitView& view, double top, double bottom) {
    long ink = 0;
    for (int y = view.y + int(top * view.height); y < view.y + int(bottom * view.height); ++y)
        for (int x = view.x; x < view.x + view.width; ++x)
            if (Near(shot.Pixel(x, y), ToRgb(Brisvan::Palette::DefaultDark), 8)) ++ink;
    return ink;
}

class DesktopWindowTest : public DesktopSession {
protected:
    explicit DesktopWindowTest(const std::vector<std::string>& serverOptions = {})
        : DesktopSession(serverOptions) {}

    // The demo scene holds still, so the window can be compared with a headless picture of it.
    void Launch(std::vector<std::string> args = {}) {
        args.insert(args.begin(), {BRISVAN2_BINARY, "--demo"});
        DesktopSession::Launch(args);
    }
    std::optional<Exit> Signal(int signal) {
        kill(game, signal);
        auto exit = WaitFor(game, 5000ms);
        if (exit) game = 0;
        return exit;
    }
};

TEST_F(DesktopWindowTest, ShowsTheFrameTheHeadlessBackendDrawsAndLeavesThePreferencesAlone) {
    {
        platform::FilePreferenceStore prefs(DataFolder());
        prefs.SetInt("Level", 12);
        prefs.SetString("Theme", "dark");
        ASSERT_TRUE(prefs.Flush());
    }
    const std::string before = ReadFile(DataFolder() / "prefs.json");
    Launch();

    const engine::Bitmap shot = ShotWhen([](const engine::Bitmap& b) { return b.width == 540; });
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_NE(Log().find("into memory shared with the X server"), std::string::npos) << Log();
    const platform::PortraitView view = platform::FitPortrait(540, 960);
    EXPECT_LT(ShareDiffering(shot, view, HeadlessDemo({540, 960})), 0.005);
    // Neither picture is blank: the title is inked at the top, the closed loop of tiles in the middle.
    EXPECT_GT(InkBetween(shot, view, 0.12, 0.25), 2000);
    EXPECT_GT(InkBetween(shot, view, 0.42, 0.68), 7000);
    const Rgb paper = ToRgb(Brisvan::Palette::DefaultLight);
    EXPECT_TRUE(Near(shot.Pixel(270, 523), paper)); // the empty tile at the loop's centre
    EXPECT_TRUE(Near(shot.Pixel(5, 5), paper));

    // Killed outright, the game leaves the player's file as it found it.
    ASSERT_TRUE(Signal(SIGKILL));
    EXPECT_EQ(ReadFile(DataFolder() / "prefs.json"), before);
    platform::FilePreferenceStore reread(DataFolder());
    EXPECT_EQ(reread.GetInt("Level", 0), 12);
    EXPECT_EQ(reread.GetString("Theme", ""), "dark");
}

TEST_F(DesktopWindowTest, AWideOrNarrowWindowShowsTheWholePortraitViewWithBackgroundBands) {
    Launch({"--width", "1000", "--height", "600"});
    const platform::PortraitView wide = platform::FitPortrait(1000, 600);
    const engine::Bitmap shot = ShotWhen([](const engine::Bitmap& b) { return b.width == 1000; });
    ASSERT_EQ(shot.width, 1000);
    EXPECT_EQ(BandPixelsOff(shot, wide), 0);
    EXPECT_LT(ShareDiffering(shot, wide, HeadlessDemo(wide.Size())), 0.005);

    // Made narrow while it sleeps with nothing to do: the window event wakes it to draw again.
    Capture("DISPLAY=" + xvfb.Display() + " xdotool windowsize " + window + " 400 900");
    const platform::PortraitView narrow = platform::FitPortrait(400, 900);
    const engine::Bitmap expected = HeadlessDemo(wide.Size(), narrow.Size());
    const engine::Bitmap resized = ShotWhen([&](const engine::Bitmap& b) {
        return b.width == 400 && b.height == 900 && ShareDiffering(b, narrow, expected) < 0.005;
    });
    ASSERT_EQ(resized.width, 400);
    ASSERT_EQ(resized.height, 900);
    EXPECT_EQ(BandPixelsOff(resized, narrow), 0);
    EXPECT_LT(ShareDiffering(resized, narrow, expected), 0.005);
}

TEST_F(DesktopWindowTest, AskedToQuitWhileIdleItEndsAtOnceWithStatusZero) {
    Launch();
    ASSERT_TRUE(WaitForText(LogFile(), "Sound: dummy output", 5000ms)) << ReadFile(LogFile());
    ASSERT_TRUE(WaitUntilIdle()) << "nothing moves in the demo, yet it kept drawing\n" << Log();
    const auto exit = Signal(SIGTERM);
    ASSERT_TRUE(exit) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(exit->exited);
    EXPECT_EQ(exit->status, 0);
    EXPECT_EQ(ReadFile(LogFile()).find("rror"), std::string::npos) << ReadFile(LogFile());
}

// An X server that cannot share memory: the frames go through SDL's window surface and show the
// same picture, whole and after a resize.
class DesktopWindowWithoutSharedMemoryTest : public DesktopWindowTest {
protected:
    DesktopWindowWithoutSharedMemoryTest() : DesktopWindowTest({"-extension", "MIT-SHM"}) {}
};

TEST_F(DesktopWindowWithoutSharedMemoryTest, DrawsThroughSdlsWindowSurfaceTheFrameTheHeadlessBackendDraws) {
    Launch();
    const engine::Bitmap shot = ShotWhen([](const engine::Bitmap& b) { return b.width == 540; });
    ASSERT_EQ(shot.width, 540);
    EXPECT_NE(Log().find("into SDL's window surface (the X server has no shared memory extension)"),
              std::string::npos)
        << Log();
    EXPECT_LT(ShareDiffering(shot, platform::FitPortrait(540, 960), HeadlessDemo({540, 960})), 0.005);

    // Within the X server's screen, which a window grown past it would be cut by.
    Capture("DISPLAY=" + xvfb.Display() + " xdotool windowsize " + window + " 400 900");
    const platform::PortraitView narrow = platform::FitPortrait(400, 900);
    const engine::Bitmap expected = HeadlessDemo({540, 960}, narrow.Size());
    const engine::Bitmap resized = ShotWhen([&](const engine::Bitmap& b) {
        return b.width == 400 && b.height == 900 && ShareDiffering(b, narrow, expected) < 0.005;
    });
    ASSERT_EQ(resized.width, 400);
    ASSERT_EQ(resized.height, 900);
    EXPECT_EQ(BandPixelsOff(resized, narrow), 0);
    EXPECT_LT(ShareDiffering(resized, narrow, expected), 0.005);
}

// An install from before the settings had a folder of their own: one prefs.json in the data
// folder held the options and the progress, the sound cache beside it. The first start moves
// each to its XDG place and the next finds them there, nothing lost; with --data everything
// stays in that one folder, as the headless driver keeps it.
TEST_F(DesktopWindowTest, AnOldLayoutMovesToTheXdgFoldersOnceWithNothingLost) {
    namespace fs = std::filesystem;
    const std::string old =
        R"({"OPTION_DARK": 1, "OPTION_MUSIC": 0, "SAVED_LEVEL_CL": 7, "BEST_MOVES_CL_3": 12, "DAILY_STREAK": 4})";
    const fs::path elsewhere = home / "elsewhere";
    for (const fs::path& folder : {DataFolder(), elsewhere}) {
        fs::create_directories(folder / "cache");
        std::ofstream(folder / "prefs.json") << old;
        std::ofstream(folder / "cache" / "music-48000.bvsound") << "made music";
    }
    const fs::path config = home / ".config" / "brisvan2", cache = home / ".cache" / "brisvan2";

    Launch();
    ASSERT_TRUE(Signal(SIGTERM));
    EXPECT_NE(Log().find("moved 2 setting(s)"), std::string::npos) << Log();
    const std::string settingsText = ReadFile(config / "settings.json"),
                      progressText = ReadFile(DataFolder() / "prefs.json");
    const auto parsed = [](const std::string& text) {
        return nlohmann::json::parse(text.empty() ? "null" : text, nullptr, false);
    };
    EXPECT_EQ(parsed(settingsText), nlohmann::json::parse(R"({"OPTION_DARK": 1, "OPTION_MUSIC": 0})"));
    EXPECT_EQ(parsed(progressText),
              nlohmann::json::parse(R"({"SAVED_LEVEL_CL": 7, "BEST_MOVES_CL_3": 12, "DAILY_STREAK": 4})"));
    EXPECT_EQ(ReadFile(cache / "music-48000.bvsound"), "made music");
    EXPECT_FALSE(fs::exists(DataFolder() / "cache"));

    // Once: the next start reads them where they now are and moves nothing.
    Launch();
    ASSERT_TRUE(Signal(SIGTERM));
    EXPECT_EQ(Log().find("moved"), std::string::npos) << Log();
    EXPECT_EQ(ReadFile(config / "settings.json"), settingsText);
    EXPECT_EQ(ReadFile(DataFolder() / "prefs.json"), progressText);
    EXPECT_EQ(ReadFile(cache / "music-48000.bvsound"), "made music");

    Launch({"--data", elsewhere.string()});
    ASSERT_TRUE(Signal(SIGTERM));
    EXPECT_EQ(ReadFile(elsewhere / "prefs.json"), old);
    EXPECT_EQ(ReadFile(elsewhere / "cache" / "music-48000.bvsound"), "made music");
    EXPECT_FALSE(fs::exists(elsewhere / "settings.json"));
}

} // namespace
