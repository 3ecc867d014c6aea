// What a player reads off a board at a glance, from the screen's own pixels in both themes: a
// fixed tile and an obstacle stand out on the largest board and never look alike, and on crowded
// boards each tile stands on a faint cell of its own.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "game/levels/LevelDocuments.h"
#include "game/puzzles/Generator.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::Game;
using e2e::GameOptions;
using e2e::GameTest;

struct Rgb {
    double r, g, b;
};

double Luminance(Rgb c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A game on a generated board, given as level 1.
class BoardOnScreen {
public:
    BoardOnScreen(const testing_support::TempFolder& data, const Brisvan::GenerateOptions& options) {
        for (const char* folder : {"LevelData", "Localization", "Settings"})
            std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / folder, resources_ / folder,
                                  std::filesystem::copy_options::recursive);
        auto board = Brisvan::Generate(options);
        EXPECT_TRUE(board.ok()) << board.error();
        if (board.ok())
            std::ofstream(resources_ / "LevelData/Classic/1.json") << Brisvan::FormatBoard(board.value());
        game_ = std::make_unique<Game>(data.Path(), GameOptions{resources_.Path()});
    }
    Game& game() { return *game_; }

    // Switches the theme through the options dialog and lets the colours settle.
    bool GoDark() {
        return game_->Run(
            "press OptionButton\nwait 0.6\npress DarkToggle\nwait 0.2\npress CloseButton\nwait 1.2");
    }

    // Reads the screen: the slots of the state with their centres and the cell's size in pixels.
    void Capture() {
        shot_ = game_->Backend().Renderer().Capture(game_->Runtime());
        state_ = game_->State();
        const nlohmann::json& slots = state_["board"]["slots"];
        scale_ = static_cast<double>(shot_.width) / 1080;
        pitch_ = 1e9;
        for (const auto& a : slots)
            for (const auto& b : slots)
                if (const double d = std::abs(a["px"].get<double>() - b["px"].get<double>()); d > 1)
                    pitch_ = std::min(pitch_, d * scale_);
    }
    const nlohmann::json& Slots() const { return state_["board"]["slots"]; }
    double Pitch() const { return pitch_; }
    // The colour at a point given in cells from a slot's centre (x right, y up).
    Rgb At(const nlohmann::json& slot, double dx, double dy) const {
        const int x = static_cast<int>(std::floor(slot["px"].get<double>() * scale_ + dx * pitch_));
        const int y = static_cast<int>(std::floor(slot["py"].get<double>() * scale_ - dy * pitch_));
        const std::uint8_t* p =
            shot_.Pixel(std::clamp(x, 0, shot_.width - 1), std::clamp(y, 0, shot_.height - 1));
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    }
    Rgb Background() const {
        const std::uint8_t* p = shot_.Pixel(2, 2);
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    }

private:
    testing_support::TempFolder resources_;
    std::unique_ptr<Game> game_;
    engine::Bitmap shot_{1, 1};
    nlohmann::json state_;
    double scale_ = 1, pitch_ = 1;
};

// Points clear of every straight stub and of the junction dot, in cells from the centre: on the
// side of a frame 0.8 of the cell across, and inside it.
constexpr double kOnFrame[][2] = {{0.36, 0.2}, {-0.36, 0.2}, {0.36, -0.2}, {-0.36, -0.2},
                                  {0.2, 0.36}, {-0.2, 0.36}, {0.2, -0.36}, {-0.2, -0.36}};
constexpr double kInside[][2] = {{0.2, 0.2}, {-0.2, 0.2}, {0.2, -0.2}, {-0.2, -0.2}};

TEST_F(GameTest, FixedTilesAndObstaclesStandOutOnATenByTenBoardAndDifferFromEachOther) {
    Brisvan::GenerateOptions options;
    options.width = options.height = 10;
    options.mix = Brisvan::StubMix::Straight; // the points above stay clear of every line
    options.junctions = true;
    options.fixed = options.obstacles = 6;
    options.centred = true;
    options.seed = 3;
    BoardOnScreen screen(data, options);
    ASSERT_TRUE(screen.game().StartPlaying()) << screen.game().Errors();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark theme" : "light theme");
        if (dark) {
            ASSERT_TRUE(screen.GoDark()) << screen.game().Errors();
        }
        screen.Capture();
        ASSERT_GT(screen.Pitch(), 30) << "a 10 x 10 board on a 540-pixel screen";
        // Below the tutorial's page, which the level's number brings on the screen here.
        const auto below = [](const nlohmann::json& s) { return s["py"].get<double>() > 620; };
        const nlohmann::json* loose = nullptr;
        for (const auto& s : screen.Slots())
            if (below(s) && !s["fixed"].get<bool>()) loose = &s;
        ASSERT_NE(loose, nullptr);
        int fixedSeen = 0, obstaclesSeen = 0;
        for (const auto& s : screen.Slots()) {
            if (!below(s) || !s["fixed"].get<bool>()) continue;
            const bool obstacle = s["t"] == 4;
            ++(obstacle ? obstaclesSeen : fixedSeen);
            const std::string what = std::string(obstacle ? "obstacle" : "fixed tile") + " at " +
                                     s["x"].dump() + "," + s["y"].dump();
            for (const auto& p : kOnFrame) {
                // A fixed tile's frame is drawn in the lines' ink; an obstacle's side is its plate.
                const double c = Contrast(screen.At(s, p[0], p[1]), screen.At(*loose, p[0], p[1]));
                if (obstacle)
                    EXPECT_LT(c, 3) << what << ": no frame";
                else
                    EXPECT_GE(c, 3) << what << ": its frame at " << p[0] << "," << p[1];
            }
            for (const auto& p : kInside) {
                const double c = Contrast(screen.At(s, p[0], p[1]), screen.At(*loose, p[0], p[1]));
                if (obstacle)
                    EXPECT_GE(c, 1.5) << what << ": its plate at " << p[0] << "," << p[1];
                else
                    EXPECT_LT(c, 1.15) << what << ": open inside its frame";
            }
        }
        EXPECT_GT(fixedSeen, 0);
        EXPECT_GT(obstaclesSeen, 0);
    }
}

TEST_F(GameTest, CrowdedBoardsGiveEachTileAFaintCellOfItsOwnInBothThemes) {
    const struct {
        int side;
        Brisvan::StubMix mix;
        bool backed;
    } cases[] = {
        {5, Brisvan::StubMix::Straight, false},
        {5, Brisvan::StubMix::Mixed, true}, // diagonals: four tiles' lines may meet at a corner
        {7, Brisvan::StubMix::Straight, true},
        {10, Brisvan::StubMix::Straight, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " a side" +
                     (c.mix == Brisvan::StubMix::Mixed ? ", diagonals" : ""));
        testing_support::TempFolder own;
        Brisvan::GenerateOptions options;
        options.width = options.height = c.side;
        options.mix = c.mix;
        options.fill = 1; // neighbours on every side
        options.seed = 5;
        BoardOnScreen screen(own, options);
        ASSERT_TRUE(screen.game().StartPlaying()) << screen.game().Errors();
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(dark ? "dark theme" : "light theme");
            if (dark) {
                ASSERT_TRUE(screen.GoDark()) << screen.game().Errors();
            }
            screen.Capture();
            int seen = 0;
            for (const auto& s : screen.Slots()) {
                if (s["py"].get<double>() < 620 || s["fixed"].get<bool>()) continue;
                // Near the cell's upper right corner, between the lines a side's middle and a
                // corner would take, and in the gap to the right-hand neighbour.
                const Rgb cell = screen.At(s, 0.42, 0.22), gap = screen.At(s, 0.5, 0.22);
                const double contrast = Contrast(cell, screen.Background());
                const std::string what = "tile " + s["x"].dump() + "," + s["y"].dump();
                if (c.backed) {
                    EXPECT_GE(contrast, 1.04) << what << ": a cell to stand on";
                    EXPECT_LE(contrast, 1.4) << what << ": a faint one";
                } else {
                    EXPECT_LT(contrast, 1.01) << what << ": nothing under the lines";
                }
                EXPECT_LT(Contrast(gap, screen.Background()), 1.02) << what << ": a gap to its neighbour";
                ++seen;
            }
            EXPECT_GT(seen, 3);
        }
    }
}

} // namespace

namespace {

// A cleared board's lines run on through the seams between tiles as one even stroke: across every
// seam where two tiles' stubs meet, the stroke is as thick as a little way off it, with no lump
// where the two tiles' ends overlap. Read in both themes.
TEST_F(GameTest, ClearedLinesRunEvenlyThroughTheSeamsBetweenTiles) {
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying()) << game.Errors();
    ASSERT_TRUE(game.Run("solve\nwait 4"));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark theme" : "light theme");
        if (dark) {
            ASSERT_TRUE(game.Run(
                "press OptionButton\nwait 0.6\npress DarkToggle\nwait 0.2\npress CloseButton\nwait 1.2"));
        }
        const nlohmann::json state = game.State();
        ASSERT_EQ(state["cleared"], true);
        const engine::Bitmap shot = game.Backend().Renderer().Capture(game.Runtime());
        const double scale = static_cast<double>(shot.width) / 1080;
        const nlohmann::json& slots = state["board"]["slots"];
        const std::uint8_t* paper = shot.Pixel(2, 2);
        // How much of the line's colour a pixel holds, from the channel the two differ most in.
        const auto slotAt = [&](int x, int y) -> const nlohmann::json* {
            for (const auto& s : slots)
                if (s["x"] == x && s["y"] == y) return &s;
            return nullptr;
        };
        int seams = 0;
        for (const auto& a : slots) {
            for (const bool across : {true, false}) { // a stub to the right, or one down
                const nlohmann::json* b =
                    slotAt(a["x"].get<int>() + (across ? 1 : 0), a["y"].get<int>() + (across ? 0 : 1));
                if (!b || !a[across ? "cr" : "cd"].get<bool>() || !(*b)[across ? "cl" : "cu"].get<bool>())
                    continue;
                // The seam, halfway between the centres; the stroke across it, measured in slices
                // along the line: each slice's ink, summed across the stroke.
                const double ax = a["px"].get<double>() * scale, ay = a["py"].get<double>() * scale;
                const double bx = (*b)["px"].get<double>() * scale, by = (*b)["py"].get<double>() * scale;
                const double pitch = std::hypot(bx - ax, by - ay);
                const std::uint8_t* line =
                    shot.Pixel(static_cast<int>((ax + bx) / 2), static_cast<int>((ay + by) / 2));
                int channel = 0;
                for (int c = 1; c < 3; ++c)
                    if (std::abs(line[c] - paper[c]) > std::abs(line[channel] - paper[channel])) channel = c;
                const double range = line[channel] - paper[channel];
                ASSERT_GT(std::abs(range), 60);
                const auto slice = [&](double along) {
                    double ink = 0;
                    for (int off = -static_cast<int>(pitch * 0.2); off <= static_cast<int>(pitch * 0.2);
                         ++off) {
                        const int x = static_cast<int>(std::floor(across ? (ax + bx) / 2 + along : ax + off));
                        const int y = static_cast<int>(std::floor(across ? ay + off : (ay + by) / 2 + along));
                        ink += (shot.Pixel(x, y)[channel] - paper[channel]) / range;
                    }
                    return ink;
                };
                const double even = slice(-0.3 * pitch);
                for (double along = -0.15 * pitch; along <= 0.15 * pitch; along += 1)
                    EXPECT_NEAR(slice(along), even, 0.25)
                        << "seam after tile " << a["x"] << "," << a["y"] << (across ? " across" : " down")
                        << ", " << along << " px from it";
                ++seams;
            }
        }
        EXPECT_GT(seams, 2);
    }
}

} // namespace
