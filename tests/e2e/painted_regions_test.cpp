// Painting only what changed since the last frame gives the same picture as painting the frame
// whole, and a draw list builder kept from frame to frame the same list as a fresh one, frame
// after frame through a scripted play: the title, turns by taps and by the keyboard
// cursor, the options dialog, a theme switch and a clear, and resizes, after which the picture is
// painted again in bands of rows over a few frames while the pictures drawn for the screen's size
// come in over a few frames too.
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDiff.h"
#include "platform/raster/OffscreenRaster.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Game;
using e2e::GameTest;

// `savedLevel`: the furthest level cleared, so Start opens the board after it.
void PlayAndCompare(const std::filesystem::path& data, int savedLevel) {
    if (savedLevel > 0) {
        std::filesystem::create_directories(data);
        std::ofstream(data / "prefs.json") << "{\"SAVED_LEVEL_CL\": " << savedLevel << "}";
    }
    Game game(data);
    platform::OffscreenRaster byRegions, whole;
    engine::DrawListBuilder kept; // as a backend keeps it
    byRegions.PaintLostInBands(540 * 960 / 5);
    // As on the desktop: pictures drawn again share out a few milliseconds of each frame.
    game.Runtime().GetFrameBudget().SetSecondsPerFrame(0.003);
    int frames = 0, partial = 0, still = 0, banded = 0;
    // Lets the game run `seconds` in steps of a few frames, comparing the two pictures each step.
    auto play = [&](double seconds, const std::string& first = "") {
        if (!first.empty()) {
            ASSERT_TRUE(game.Run(first)) << game.Errors();
        }
        for (double t = 0; t < seconds; t += 0.05) {
            ASSERT_TRUE(game.Run("wait 0.05"));
            const engine::DrawList list = engine::BuildDrawList(game.Runtime());
            const engine::DrawList fromKept = kept.Build(game.Runtime());
            ASSERT_EQ(fromKept.commands.size(), list.commands.size()) << "frame " << frames;
            for (std::size_t i = 0; i < list.commands.size(); ++i)
                ASSERT_TRUE(engine::SameCommand(fromKept.commands[i], list.commands[i]))
                    << "frame " << frames << ", command " << i << " in " << game.State()["scene"];
            const auto regions = byRegions.DrawChanges(list);
            ASSERT_TRUE(regions && whole.Draw(list));
            ++frames;
            if (byRegions.Unfinished()) { // rows still to come: nothing to compare yet
                ++banded;
                continue;
            }
            if (regions->empty())
                ++still;
            else if (regions->size() > 1 || regions->front().Area() < 540 * 960)
                ++partial;
            const engine::Bitmap a = byRegions.ReadPixels(), b = whole.ReadPixels();
            ASSERT_EQ(a.rgba.size(), b.rgba.size());
            if (a.rgba != b.rgba) {
                std::size_t i = 0;
                while (a.rgba[i] == b.rgba[i])
                    ++i;
                const std::size_t pixel = i / 4;
                FAIL() << "frame " << frames << " differs first at " << pixel % a.width << ", " << pixel / a.width
                       << " in " << game.State()["scene"];
            }
        }
    };
    play(3.5); // the title, its sparkles and logo
    game.Runtime().SetScreenSize({720, 1280}); // a window resized while the sparkles grow
    play(0.8);
    game.Runtime().SetScreenSize({540, 960});
    play(1, "press StartButton");
    const nlohmann::json board = game.State()["board"];
    ASSERT_TRUE(board.is_object());
    if (savedLevel > 0) {
        EXPECT_EQ(board["h"].get<int>() * board["v"].get<int>(), 64);
    }
    ASSERT_GE(board["slots"].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const nlohmann::json& slot = board["slots"][static_cast<std::size_t>(i)];
        std::ostringstream tap;
        tap << "tapslot " << slot["x"] << " " << slot["y"];
        play(0.3, tap.str()); // a turn, and another while the first still moves
    }
    game.Runtime().SetScreenSize({600, 1066}); // while tiles turn
    play(0.3);
    game.Runtime().SetScreenSize({540, 960});
    // The keyboard cursor, drawn at the tile's size, moving over the board and turning a tile.
    for (engine::Key key : {engine::Key::Down, engine::Key::Right, engine::Key::Space, engine::Key::Up,
                            engine::Key::Space}) {
        game.Runtime().GetInput().PushKeyDown(key);
        play(0.1);
        EXPECT_NE(game.Runtime().Find("KeyboardCursor"), nullptr) << "the cursor shows";
    }
    play(0.7, "press OptionButton");
    play(0.7, "press DarkToggle");
    play(0.7, "press CloseButton");
    play(3, "solve");
    EXPECT_GT(partial, 20) << "most changing frames paint a part of the screen";
    EXPECT_GT(still, 3) << "a still frame paints nothing";
    EXPECT_GE(banded, 4 * 4) << "four resizes, each painted in bands";
}

TEST_F(GameTest, AFramePaintedByRegionsMatchesTheFramePaintedWhole) {
    PlayAndCompare(data.Path(), 0);
}

// An 8 x 8 board: small tiles on fractional pixels, many at a quarter turn at rest.
TEST_F(GameTest, AFramePaintedByRegionsMatchesTheFramePaintedWholeOnALargeBoard) {
    PlayAndCompare(data.Path(), 184);
}

} // namespace
