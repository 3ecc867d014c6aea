// The real game in a window of a virtual X server, played with the X tools as a player would:
// the title, Start, a board with lines, a quick click and the keys turning tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/Palette.h"
#include "tests/app/DesktopSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace app_testing;

// Pixels clearly off the paper colour in a band of rows (fractions of the height from the top).
long InkBetween(const engine::Bitmap& shot, double top, double bottom) {
    const engine::Color paper = Brisvan::Palette::DefaultLight;
    const int pr = int(std::lround(paper.r * 255)), pg = int(std::lround(paper.g * 255)),
              pb = int(std::lround(paper.b * 255));
    long ink = 0;
    for (int y = int(top * shot.height); y < int(bottom * shot.height); ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = shot.Pixel(x, y);
            if (std::abs(p[0] - pr) + std::abs(p[1] - pg) + std::abs(p[2] - pb) > 60) ++ink;
        }
    return ink;
}

// Pixels that differ between two pictures inside a square around a point.
long Differing(const engine::Bitmap& a, const engine::Bitmap& b, int cx, int cy, int half) {
    if (a.width != b.width || a.height != b.height) return -1;
    long n = 0;
    for (int y = std::max(cy - half, 0); y < std::min(cy + half, a.height); ++y)
        for (int x = std::max(cx - half, 0); x < std::min(cx + half, a.width); ++x) {
            const std::uint8_t *p = a.Pixel(x, y), *q = b.Pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++n;
        }
    return n;
}

// Pixels near the theme's clear colour in a square around a point.
long ClearColoured(const engine::Bitmap& shot, int cx, int cy, int half) {
    const engine::Color c = Brisvan::Palette::ClearLight;
    const int r = int(std::lround(c.r * 255)), g = int(std::lround(c.g * 255)),
              b = int(std::lround(c.b * 255));
    long n = 0;
    for (int y = std::max(cy - half, 0); y < std::min(cy + half, shot.height); ++y)
        for (int x = std::max(cx - half, 0); x < std::min(cx + half, shot.width); ++x) {
            const std::uint8_t* p = shot.Pixel(x, y);
            if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 40) ++n;
        }
    return n;
}

std::size_t Count(const std::string& text, const std::string& fragment) {
    std::size_t n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

class DesktopGameTest : public DesktopSession {
protected:
    // --verbose: the haptic lines, which the turns are counted by, are debug lines.
    void Launch(bool verbose = true) {
        std::vector<std::string> argv{BRISVAN2_BINARY};
        if (verbose) argv.push_back("--verbose");
        DesktopSession::Launch(argv);
    }
    // Ends the game and waits for it; true once it is gone.
    bool Quit() {
        kill(game, SIGTERM);
        const bool gone = WaitFor(game, 5000ms).has_value();
        if (gone) game = 0;
        return gone;
    }
    engine::Bitmap ShotWhen(const std::function<bool(const engine::Bitmap&)>& ok) const {
        return DesktopSession::ShotWhen(ok, 8000ms);
    }
    void X(const std::string& args) const { Capture("DISPLAY=" + xvfb.Display() + " xdotool " + args); }
    // A press and release sent in one go, so both reach the game within one frame.
    void QuickClick(int x, int y) const {
        X("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
          " mousedown 1 mouseup 1");
    }
    bool WaitForTurns(std::size_t count) const {
        for (auto end = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < end;) {
            if (Count(Log(), "Haptics: Success") >= count) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

// The title's Start button in window pixels, where the headless game places it: the window of
// 540 × 960 is the reference layout at half scale.
std::pair<int, int> StartButtonAt() {
    const std::string out = Capture(std::string("printf 'wait 3.5\\nstate\\n' | ") + BRISVAN2_BINARY +
                                    " --headless --script - 2>/dev/null | tail -n 1");
    const auto state = nlohmann::json::parse(out, nullptr, false);
    if (state.is_discarded()) return {-1, -1};
    for (const auto& b : state["buttons"])
        if (b["name"] == "StartButton") return {b["x"].get<int>() / 2, b["y"].get<int>() / 2};
    return {-1, -1};
}

// Without --verbose a player reads what the desktop chose (renderer, sound), not each service's start
// or each ad the offline stand-in loads.
TEST_F(DesktopGameTest, ThePlainLogLeavesTheDebugLinesOut) {
    Launch(false);
    ShotWhen([](const engine::Bitmap& b) { return InkBetween(b, 0.15, 0.30) > 2000; }); // the title
    ASSERT_TRUE(WaitUntilIdle()) << Log();
    const std::string log = Log();
    EXPECT_NE(log.find("Desktop: "), std::string::npos) << log;
    for (const char* debug : {"Orv:: ", "Initialize ", "Ad Loaded"})
        EXPECT_EQ(log.find(debug), std::string::npos) << debug << " in\n" << log;
}

TEST_F(DesktopGameTest, TitleThenABoardWhoseTilesTurnByQuickClickAndByKeys) {
    const auto [startX, startY] = StartButtonAt();
    ASSERT_GT(startX, 0) << "the headless game gave no Start button";
    Launch();

    // The title: the game's name inked in the upper part, nothing yet where the board goes.
    const engine::Bitmap title =
        ShotWhen([](const engine::Bitmap& b) { return InkBetween(b, 0.15, 0.30) > 2000; });
    ASSERT_EQ(title.width, 540);
    EXPECT_GT(InkBetween(title, 0.15, 0.30), 2000);
    EXPECT_LT(InkBetween(title, 0.45, 0.60), 200);

    X("mousemove --window " + window + " " + std::to_string(startX) + " " + std::to_string(startY) +
      " click 1");
    // Level 1: a 3 × 3 board whose middle tile sits at the window's centre, with lines across it.
    ShotWhen([](const engine::Bitmap& b) { return InkBetween(b, 0.45, 0.60) > 2000; });
    ASSERT_TRUE(WaitUntilIdle()) << "the screen transition's cover never settled\n" << Log();
    const engine::Bitmap board = ShotWhen([](const engine::Bitmap&) { return true; });
    ASSERT_GT(InkBetween(board, 0.45, 0.60), 2000) << Log();
    EXPECT_LT(InkBetween(board, 0.15, 0.30), InkBetween(title, 0.15, 0.30) / 2); // the title has gone

    const std::size_t before = Count(Log(), "Haptics: Success");
    QuickClick(270, 480);
    ASSERT_TRUE(WaitForTurns(before + 1)) << "a quick click turned no tile\n" << Log();
    ASSERT_TRUE(WaitUntilIdle()) << "the turn's animation never ended\n" << Log();
    const engine::Bitmap turned = ShotWhen([](const engine::Bitmap&) { return true; });
    EXPECT_GT(Differing(board, turned, 270, 480, 48), 200);

    // The keys: the first arrow shows the cursor, an outline in the clear colour, on the middle
    // tile; Space turns it.
    EXPECT_LT(ClearColoured(turned, 270, 480, 60), 20);
    X("key --window " + window + " Left");
    const engine::Bitmap cursor =
        ShotWhen([](const engine::Bitmap& b) { return ClearColoured(b, 270, 480, 60) > 300; });
    EXPECT_GT(ClearColoured(cursor, 270, 480, 60), 300);
    X("key --window " + window + " space");
    EXPECT_TRUE(WaitForTurns(before + 2)) << "Space turned no tile\n" << Log();
}

// With no theme chosen the game wears the desktop's (its GTK setting): dark paper on a dark
// desktop. A choice the player made stays, whatever the desktop says.
TEST_F(DesktopGameTest, AFirstRunFollowsTheDesktopsDarkThemeAndAChoiceOutlastsIt) {
    const auto paperIs = [](engine::Color c) {
        return [c](const engine::Bitmap& b) {
            if (b.width == 0) return false;
            const std::uint8_t* p = b.Pixel(5, 5);
            return std::abs(p[0] - int(std::lround(c.r * 255))) +
                       std::abs(p[1] - int(std::lround(c.g * 255))) +
                       std::abs(p[2] - int(std::lround(c.b * 255))) <
                   12;
        };
    };
    const std::filesystem::path gtk = home / ".config" / "gtk-3.0";
    std::filesystem::create_directories(gtk);
    std::ofstream(gtk / "settings.ini")
        << "[Settings]\ngtk-theme-name=Adwaita\ngtk-application-prefer-dark-theme=1\n";

    Launch();
    EXPECT_TRUE(paperIs(Brisvan::Palette::DefaultDark)(ShotWhen(paperIs(Brisvan::Palette::DefaultDark))))
        << "the first run is not dark on a dark desktop";
    ASSERT_TRUE(Quit());

    std::filesystem::create_directories(home / ".config" / "brisvan2");
    std::ofstream(home / ".config" / "brisvan2" / "settings.json") << R"({"OPTION_DARK": 0})";
    Launch();
    EXPECT_TRUE(paperIs(Brisvan::Palette::DefaultLight)(ShotWhen(paperIs(Brisvan::Palette::DefaultLight))))
        << "the player's light theme gave way to the desktop's";
}

} // namespace
