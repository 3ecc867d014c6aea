// Every button a finger can reach is at least 48 dp each way on every screen of the game, on a phone
// held upright, the same phone held sideways and a desktop-like window: the headless screen's
// pixels stand for a page's CSS pixels. Each lies inside the screen and no two overlap, so a press
// meant for one never lands on another.
#include <cmath>
#include <string>
#include <vector>

#include "content/ui/UiBuild.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Game;
using e2e::GameOptions;
using e2e::GameTest;

struct Shape {
    const char* name;
    engine::Vec2 size;
};

class TouchTargetTest : public GameTest, public ::testing::WithParamInterface<Shape> {};

// Screen pixels per reference pixel, as the game's canvases scale.
float PixelsPerReference(engine::Vec2 screen) {
    const engine::Vec2 reference = Brisvan::Ui::ReferenceFor(screen);
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

struct Target {
    std::string name;
    float x0, y0, x1, y1; // screen pixels
};

// The visible buttons, as screen rectangles; a backdrop that closes its card on a press beside
// it covers the whole screen by design and is left out.
std::vector<Target> Targets(const nlohmann::json& state, engine::Vec2 screen) {
    const float k = PixelsPerReference(screen);
    std::vector<Target> out;
    for (const auto& b : state["buttons"]) {
        if (b["visible"] != true || b["name"] == "Backdrop") continue;
        const float x = b["x"].get<float>() * k, y = b["y"].get<float>() * k;
        const float w = b["w"].get<float>() * k, h = b["h"].get<float>() * k;
        out.push_back({b["name"].get<std::string>(), x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    }
    return out;
}

void ExpectFingerSized(const nlohmann::json& state, engine::Vec2 screen, const std::string& where) {
    const std::vector<Target> targets = Targets(state, screen);
    EXPECT_FALSE(targets.empty()) << where;
    constexpr float kFinger = 48, kRounding = 1; // px; the state rounds to whole reference pixels
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        const std::string what = where + ": " + t.name;
        EXPECT_GE(t.x1 - t.x0, kFinger - kRounding) << what;
        EXPECT_GE(t.y1 - t.y0, kFinger - kRounding) << what;
        EXPECT_GE(t.x0, -kRounding) << what;
        EXPECT_GE(t.y0, -kRounding) << what;
        EXPECT_LE(t.x1, screen.x + kRounding) << what;
        EXPECT_LE(t.y1, screen.y + kRounding) << what;
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const Target& u = targets[j];
            const bool overlap = t.x0 + kRounding < u.x1 && u.x0 + kRounding < t.x1 &&
                                 t.y0 + kRounding < u.y1 && u.y0 + kRounding < t.y1;
            EXPECT_FALSE(overlap) << what << " overlaps " << u.name;
        }
    }
}

TEST_P(TouchTargetTest, EveryButtonOnEveryScreenIsFingerSizedInsideTheScreenAndApart) {
    const engine::Vec2 screen = GetParam().size;
    GameOptions options;
    options.resources = e2e::PublishedResources(); // every link's button there
    options.screenSize = screen;
    options.mobile = false;
    options.today = Brisvan::Date{std::chrono::year{2025}, std::chrono::month{3}, std::chrono::day{10}};
    // Each step: the commands that bring the screen up, and its name.
    const struct {
        const char* script;
        const char* screen;
    } classic[] = {
        {"wait 4", "the title"},
        {"press OptionButton\nwait 0.8", "the title's options"},
        {"press CloseButton\nwait 0.8\npress LevelsButton\nwait 1.5", "the level select"},
        {"press RecordButton\nwait 0.8", "the record"},
        {"press RecordCloseButton\nwait 0.8\npress BackButton\nwait 1.5\npress StartButton\nwait 1.5",
         "play"},
        {"press OptionButton\nwait 0.8", "play's options"},
        {"press RetryButton\nwait 0.8", "the retry box"},
        {"press Button2\nwait 0.8\npress CloseButton\nwait 0.8\nsolve\nwait 3", "a cleared level"},
        {"press OptionButton\nwait 0.8\npress ExitButton\nwait 0.8\npress Button1\nwait 1.5\n"
         "press EndlessButton\nwait 2",
         "endless"},
    };
    {
        Game game(data.Path(), options);
        for (const auto& step : classic) {
            ASSERT_TRUE(game.Run(step.script)) << step.screen << ": " << game.Errors();
            ExpectFingerSized(game.State(), screen, step.screen);
        }
    }
    const struct {
        const char* script;
        const char* screen;
    } daily[] = {
        {"wait 4\npress DailyButton\nwait 2", "the daily"},
        {"press CalendarButton\nwait 1", "the calendar"},
        {"press CalendarCloseButton\nwait 1.5\nsolve\nwait 3", "the daily's result card"},
        {"press ResultCloseButton\nwait 0.8\npress OptionButton\nwait 0.8\npress LeaderboardButton\nwait 1",
         "the leaderboard"},
    };
    Game game(data.Path(), options);
    for (const auto& step : daily) {
        ASSERT_TRUE(game.Run(step.script)) << step.screen << ": " << game.Errors();
        ExpectFingerSized(game.State(), screen, step.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchTargetTest,
                         ::testing::Values(Shape{"PhoneUpright", {390, 844}},
                                           Shape{"PhoneSideways", {844, 390}}, Shape{"Desktop", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A phone turned mid-level and back: each element takes its sideways spot and then its upright one
// again, exactly, the level kept; the size of a picture drawn for the screen is its own each time.
TEST_F(GameTest, TurningThePhoneMovesTheBarsBesideTheBoardAndBack) {
    const engine::Vec2 upright{390, 844}, sideways{844, 390};
    Game game(data.Path(), {.screenSize = upright});
    ASSERT_TRUE(game.StartPlaying() && game.Run("tapslot 1 1\nwait 1")) << game.Errors();
    const nlohmann::json before = game.State();
    const auto spot = [](const nlohmann::json& s, const char* name) {
        const nlohmann::json b = e2e::Button(s, name);
        return std::make_pair(b["x"].get<long>(), b["y"].get<long>());
    };
    game.Runtime().SetScreenSize(sideways);
    ASSERT_TRUE(game.Run("wait 0.5"));
    const nlohmann::json turned = game.State();
    EXPECT_EQ(turned["selected"], before["selected"]);
    // The counts and the level number in the left column, the bar in the right one, each under
    // its own column's edge of the 1920 x 1080 (and wider) layout.
    const float width = sideways.x / PixelsPerReference(sideways);
    for (const char* name : {"LevelsButton", "PrevButton", "NextButton"})
        EXPECT_LT(spot(turned, name).first, Brisvan::Ui::SideLayout::kColumn) << name;
    for (const char* name : {"UndoButton", "HintButton", "OptionButton"}) {
        EXPECT_GT(spot(turned, name).first, width - Brisvan::Ui::SideLayout::kColumn) << name;
        EXPECT_TRUE(e2e::Button(turned, name)["visible"]) << name;
    }
    ExpectFingerSized(turned, sideways, "turned sideways");
    game.Runtime().SetScreenSize(upright);
    ASSERT_TRUE(game.Run("wait 0.5"));
    const nlohmann::json back = game.State();
    for (const char* name :
         {"LevelsButton", "PrevButton", "NextButton", "UndoButton", "HintButton", "OptionButton"})
        EXPECT_EQ(spot(back, name), spot(before, name)) << name;
    EXPECT_EQ(back["board"]["slots"], before["board"]["slots"]); // the same tiles, where they were
}

} // namespace
