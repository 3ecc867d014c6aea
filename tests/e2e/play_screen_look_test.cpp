// The play screen as a player sees it, at every height of screen the game supports (9:16, the
// desktop's view, up to 9:22, a tall phone's): the theme switched while an element was hidden,
// the share notice over no button, the celebration over no text and gone when it is over, and
// the next button a touch gap above the bottom bar.
#include <fstream>
#include <vector>

#include "content/Palette.h"
#include "content/automation/GameState.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ClearElement.h"
#include "game/levels/LevelDocuments.h"
#include "game/puzzles/Generator.h"
#include "game/screens/PlayController.h"
#include "game/screens/TutorialController.h"
#include "game/screens/TutorialElement.h"
#include "game/ui/Toast.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::Game;
using e2e::GameOptions;
using e2e::GameTest;
using engine::Color;
namespace Palette = Brisvan::Palette;

// A box on the screen in pixels, y up.
struct Box {
    float x0, y0, x1, y1;
};

Box ScreenBox(const engine::RectTransform& rect) {
    const engine::Rect local = rect.LocalRect();
    const engine::Affine m = rect.LocalToScreen();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2 corner :
         {engine::Vec2{local.x, local.y}, engine::Vec2{local.x + local.width, local.y},
          engine::Vec2{local.x, local.y + local.height},
          engine::Vec2{local.x + local.width, local.y + local.height}}) {
        const engine::Vec2 p = m.Apply(corner);
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Box BoxOf(const engine::Component& c) {
    return ScreenBox(*c.GetComponent<engine::RectTransform>());
}

bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") .. (" + std::to_string(b.x1) + ", " +
           std::to_string(b.y1) + ")";
}

// Screen pixels per reference pixel.
float Scale(const engine::Component& c) {
    return c.GetComponent<engine::RectTransform>()->GetCanvas()->ScaleFactor();
}

// The buttons a player sees and can press: those the state reports as visible.
std::vector<engine::Button*> VisibleButtons(Game& game) {
    const nlohmann::json s = game.State();
    std::vector<engine::Button*> out;
    for (engine::Button* b : Brisvan::ReachableButtons(game.Runtime()))
        for (const auto& entry : s["buttons"])
            if (entry["name"] == b->GetObject().Name() && entry["visible"].get<bool>()) {
                out.push_back(b);
                break;
            }
    return out;
}

engine::Button* VisibleButton(Game& game, const std::string& name) {
    for (engine::Button* b : VisibleButtons(game))
        if (b->GetObject().Name() == name) return b;
    return nullptr;
}

// The labels a player can read now: shown, not shrunk away, not faded out.
std::vector<engine::Text*> ReadableTexts(Game& game) {
    std::vector<engine::Text*> out;
    for (engine::Text* t : game.Runtime().FindObjectsOfType<engine::Text>())
        if (t->GetObject().ActiveInHierarchy() && t->color.a > 0.05f && !t->text.empty() &&
            t->GetTransform().LossyScale().x > 0.01f)
            out.push_back(t);
    return out;
}

// Pixels of a screenshot inside a screen box whose colour is near `c`.
int PixelsNear(const engine::Bitmap& shot, const Box& b, Color c, int tolerance = 40) {
    int count = 0;
    const int want[3] = {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                         static_cast<int>(c.b * 255 + 0.5f)};
    for (int y = std::max(0, static_cast<int>(shot.height - b.y1));
         y < std::min(shot.height, static_cast<int>(shot.height - b.y0)); ++y)
        for (int x = std::max(0, static_cast<int>(b.x0)); x < std::min(shot.width, static_cast<int>(b.x1));
             ++x) {
            const std::uint8_t* p = shot.Pixel(x, y);
            if (std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) <= tolerance)
                ++count;
        }
    return count;
}

engine::Text* TutorialText(const std::string& name) {
    Brisvan::TutorialController* tutorial = Brisvan::TutorialController::Instance();
    if (!tutorial) return nullptr;
    for (Brisvan::TutorialElement* e :
         tutorial->GetObject().GetComponentsInChildren<Brisvan::TutorialElement>(true))
        if (e->GetObject().Name() == name) return e->GetComponent<engine::Text>();
    return nullptr;
}

const engine::Vec2 kScreens[] = {{540, 960}, {540, 1170}, {540, 1320}}; // 9:16, 9:19.5, 9:22

std::string Named(const engine::Vec2& screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
}

class PlayLookTest : public GameTest, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    GameOptions Options() const {
        GameOptions o;
        o.resources = e2e::PublishedResources(); // every bar button there
        o.screenSize = GetParam();
        return o;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, PlayLookTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return Named(info.param); });

TEST_P(PlayLookTest, TheClearedLevelsNextButtonStandsATouchGapAboveTheBottomBar) {
    Game game(data.Path(), Options());
    ASSERT_TRUE(game.Run("wait 3.5\npress StartButton\nwait 1\nsolve\nwait 2.5")) << game.Errors();
    engine::Button* next = VisibleButton(game, "ClearNextButton");
    ASSERT_NE(next, nullptr);
    const Box nextBox = BoxOf(*next);
    for (const char* name : {"OptionButton", "ShareButton", "MoreButton"}) {
        engine::Button* bar = VisibleButton(game, name);
        ASSERT_NE(bar, nullptr) << name;
        // 48 dp, the reference width being a 360 dp phone's: 3 reference pixels a dp.
        const float gap = (nextBox.y0 - BoxOf(*bar).y1) / Scale(*next);
        EXPECT_GE(gap, 48 * 3) << name;
    }
    // Nothing else crowds the button either: no button within the touch gap of it.
    for (engine::Button* b : VisibleButtons(game))
        if (b != next) {
            EXPECT_FALSE(Overlap(nextBox, BoxOf(*b))) << b->GetObject().Name();
        }
}

TEST_P(PlayLookTest, TheAlertSharesItsBandWithNoTutorialPageOrTopBarText) {
    Game game(data.Path(), Options());
    ASSERT_TRUE(game.StartPlaying()) << game.Errors();
    Brisvan::PlayController* play = Brisvan::PlayController::Instance();
    ASSERT_NE(play, nullptr);
    engine::Text* alert = play->ConnectAlertText.Get();
    ASSERT_NE(alert, nullptr);
    const Box alertBox = BoxOf(*alert);
    std::vector<engine::Text*> neighbours{play->LevelInfoText.Get(), play->GoalCountText.Get(),
                                          play->MovesText.Get()};
    for (const char* key : {"Tutorial_Tap", "Tutorial_Cleared", "Tutorial_Diagonal", "Tutorial_Junction",
                            "Tutorial_Fixed", "Tutorial_Mixed", "Tutorial_Chain"})
        neighbours.push_back(TutorialText(key));
    for (engine::Text* t : neighbours) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(Overlap(alertBox, BoxOf(*t))) << "the alert " << Describe(alertBox) << " covers "
                                                   << t->GetObject().Name() << " " << Describe(BoxOf(*t));
    }
    // Level 1's page is up, and its board below both texts.
    ASSERT_TRUE(TutorialText("Tutorial_Tap")->GetObject().ActiveInHierarchy());
    const float k = Scale(*alert), h = GetParam().y;
    const float lowest = std::min(alertBox.y0, BoxOf(*TutorialText("Tutorial_Tap")).y0);
    const nlohmann::json slots = game.State()["board"]["slots"];
    float pitch = 1e9f; // the rows' spacing: a tile's size, in reference pixels
    for (const auto& a : slots)
        for (const auto& b : slots)
            if (const float d = std::abs(a["py"].get<float>() - b["py"].get<float>()); d > 1)
                pitch = std::min(pitch, d);
    ASSERT_LT(pitch, 1e9f);
    for (const auto& slot : slots) {
        const float top = h - (slot["py"].get<float>() - pitch / 2) * k;
        EXPECT_LT(top, lowest) << "tile " << slot["x"] << "," << slot["y"];
    }
}

// The generated boards beyond the pack's, 9 and 10 cells a side, as level 1: every tile inside the
// screen's width with half a tile to spare, below the level number, the goal count and the moves,
// and on no button.
TEST_P(PlayLookTest, BoardsOfNineAndTenCellsFitBetweenTheBarsAndTheScreensSides) {
    for (const int side : {9, 10}) {
        testing_support::TempFolder resources;
        for (const char* folder : {"LevelData", "Localization", "Settings"})
            std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / folder, resources / folder,
                                  std::filesystem::copy_options::recursive);
        Brisvan::GenerateOptions options;
        options.width = options.height = side;
        options.mix = Brisvan::StubMix::Mixed;
        options.junctions = true;
        options.centred = true; // a tile in every outer row and column
        options.seed = static_cast<std::uint32_t>(side);
        auto board = Brisvan::Generate(options);
        ASSERT_TRUE(board.ok()) << board.error();
        std::ofstream(resources / "LevelData/Classic/1.json") << Brisvan::FormatBoard(board.value());
        Game game(data.Path(), GameOptions{resources.Path(), 7, false, GetParam()});
        ASSERT_TRUE(game.StartPlaying()) << game.Errors();
        Brisvan::PlayController* play = Brisvan::PlayController::Instance();
        ASSERT_NE(play, nullptr);
        const nlohmann::json state = game.State();
        ASSERT_EQ(state["board"]["h"], side);
        const nlohmann::json slots = state["board"]["slots"];
        float pitch = 1e9f; // a tile's size, in reference pixels
        for (const auto& a : slots)
            for (const auto& b : slots)
                if (const float d = std::abs(a["px"].get<float>() - b["px"].get<float>()); d > 1)
                    pitch = std::min(pitch, d);
        ASSERT_LT(pitch, 1e9f);
        const float k = Scale(*play->LevelInfoText.Get()), w = GetParam().x, h = GetParam().y;
        float lowestText = h;
        for (engine::Text* t : {play->LevelInfoText.Get(), play->GoalCountText.Get(), play->MovesText.Get()})
            if (t->GetObject().ActiveInHierarchy()) lowestText = std::min(lowestText, BoxOf(*t).y0);
        const std::vector<engine::Button*> buttons = VisibleButtons(game);
        for (const auto& slot : slots) {
            const float x = slot["px"].get<float>() * k, y = h - slot["py"].get<float>() * k,
                        half = pitch / 2 * k;
            const Box tile{x - half, y - half, x + half, y + half};
            const std::string what = std::to_string(side) + " x " + std::to_string(side) + ", tile " +
                                     slot["x"].dump() + "," + slot["y"].dump() + " " + Describe(tile);
            EXPECT_GE(tile.x0, half - 1) << what;
            EXPECT_LE(tile.x1, w - half + 1) << what;
            EXPECT_LT(tile.y1, lowestText) << what;
            for (engine::Button* b : buttons)
                EXPECT_FALSE(Overlap(tile, BoxOf(*b))) << what << " covers " << b->GetObject().Name();
        }
    }
}

// The state's alert follows the text: a level whose first tile can never be met, and a fixed
// cross with one stub too many beside a loose tile that crowds it facing Left + UpLeft.
TEST_F(GameTest, TheStatesAlertShowsForAnyCrowdedTileAndGoesOnceItIsMended) {
    testing_support::TempFolder resources;
    for (const char* folder : {"LevelData", "Localization", "Settings"})
        std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / folder, resources / folder,
                              std::filesystem::copy_options::recursive);
    std::ofstream(resources / "LevelData/Classic/1.json") << R"({"h":3,"v":3,"t":true,"sl":[
        {"x":0,"y":0,"t":3,"s":true,"cu":true},
        {"x":1,"y":1,"t":3,"s":true,"cu":true,"cd":true,"cl":true,"cr":true,"cur":true},
        {"x":1,"y":2,"t":3,"s":true,"cd":true},{"x":1,"y":0,"t":3,"s":true,"cu":true},
        {"x":0,"y":1,"t":3,"s":true,"cr":true},{"x":2,"y":1,"t":3,"cl":true,"cul":true}]})";
    Game game(data.Path(), GameOptions{resources.Path()});
    ASSERT_TRUE(game.StartPlaying()) << game.Errors();
    const auto loose = [&] {
        const nlohmann::json state = game.State();
        for (const auto& slot : state["board"]["slots"])
            if (slot["x"] == 2 && slot["y"] == 1) return slot;
        return nlohmann::json();
    };
    const auto crowding = [&] { return loose().value("cl", false) && loose().value("cul", false); };
    for (int taps = 0; taps < 4; ++taps) { // at least one, so a check has run
        ASSERT_TRUE(game.Run("tapslot 2 1\nwait 0.25")) << game.Errors();
        if (crowding()) break;
    }
    ASSERT_TRUE(crowding());
    EXPECT_TRUE(game.WaitFor([](const nlohmann::json& s) { return s["alert"] == true; }, 1));
    // In the alert's own colour, not the clear colour of a closed shape.
    const engine::Text* text = Brisvan::PlayController::Instance()->ConnectAlertText.Get();
    const auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.02f;
    };
    for (int i = 0; i < 20 && !near(text->color, Palette::AlertLight); ++i)
        ASSERT_TRUE(game.Run("wait 0.1"));
    EXPECT_TRUE(near(text->color, Palette::AlertLight))
        << text->color.r << " " << text->color.g << " " << text->color.b;
    // A quarter turn on the loose tile meets nothing and no tile is crowded: the alert stays
    // through its pause, then goes.
    ASSERT_TRUE(game.Run("tapslot 2 1\nwait 1.2"));
    EXPECT_EQ(game.State()["alert"], true);
    EXPECT_TRUE(game.WaitFor([](const nlohmann::json& s) { return s["alert"] == false; }, 2));
}

TEST_P(PlayLookTest, TheShareNoticeCoversNoButtonOnAnyScreen) {
    Game game(data.Path(), Options());
    game.Backend().Platform().GetSettings().shareOutcome = engine::ShareOutcome::Copied;
    Brisvan::Toast* toast = Brisvan::Toast::Instance();
    ASSERT_NE(toast, nullptr);
    const auto check = [&](const std::string& screen, const std::string& share) {
        ASSERT_TRUE(game.Run("press " + share + "\nwait 0.4")) << screen << game.Errors();
        ASSERT_FALSE(game.State()["toast"].is_null()) << screen;
        const Box pill = BoxOf(*toast->panel.Get());
        const std::vector<engine::Button*> buttons = VisibleButtons(game);
        EXPECT_GE(buttons.size(), 3u) << screen;
        for (engine::Button* b : buttons)
            EXPECT_FALSE(Overlap(pill, BoxOf(*b)))
                << screen << ": the notice " << Describe(pill) << " covers " << b->GetObject().Name() << " "
                << Describe(BoxOf(*b));
        ASSERT_TRUE(game.Run("wait 2.6")); // gone before the next one
        EXPECT_TRUE(game.State()["toast"].is_null()) << screen;
    };
    ASSERT_TRUE(game.Run("wait 3.5\npress OptionButton\nwait 0.6"));
    check("the title's options dialog", "ShareOptionButton");
    ASSERT_TRUE(game.Run("press CloseButton\nwait 0.6\npress StartButton\nwait 1"));
    check("the play screen", "ShareButton");
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6"));
    check("the play screen's options dialog", "ShareOptionButton");
    ASSERT_TRUE(game.Run("press CloseButton\nwait 0.6\nsolve\nwait 2.5"));
    ASSERT_NE(VisibleButton(game, "ClearNextButton"), nullptr);
    check("a cleared level", "ShareButton");
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6"));
    check("a cleared level's options dialog", "ShareOptionButton");
}

TEST_P(PlayLookTest, TheCelebrationCrossesNoTextOrButtonAndLeavesNothingBehind) {
    Game game(data.Path(), Options());
    ASSERT_TRUE(game.Run("wait 3.5\npress StartButton\nwait 1\nsolve"));
    std::vector<engine::Image*> pieces;
    for (Brisvan::ClearElement* e : game.Runtime().FindObjectsOfType<Brisvan::ClearElement>())
        if (auto* image = e->GetComponent<engine::Image>()) pieces.push_back(image);
    ASSERT_FALSE(pieces.empty());
    int seenPieces = 0, seenGreeting = 0;
    for (int step = 0; step < 50; ++step) { // the whole show, and a second more
        ASSERT_TRUE(game.Run("wait 0.1"));
        const std::vector<engine::Text*> texts = ReadableTexts(game);
        for (engine::Text* t : texts)
            seenGreeting += t->GetObject().Name() == "Greeting";
        const std::vector<engine::Button*> buttons = VisibleButtons(game);
        for (engine::Image* piece : pieces) {
            if (piece->color.a < 0.02f || piece->GetTransform().LossyScale().x < 0.01f) continue;
            ++seenPieces;
            const Box ring = BoxOf(*piece);
            for (engine::Text* t : texts)
                EXPECT_FALSE(Overlap(ring, BoxOf(*t)))
                    << "at " << (step + 1) * 0.1 << " s a piece " << Describe(ring) << " crosses the text \""
                    << t->text << "\" " << Describe(BoxOf(*t));
            for (engine::Button* b : buttons)
                EXPECT_FALSE(Overlap(ring, BoxOf(*b)))
                    << "at " << (step + 1) * 0.1 << " s a piece crosses " << b->GetObject().Name();
        }
    }
    EXPECT_GT(seenPieces, 0); // there was a show
    EXPECT_GT(seenGreeting, 0);
    // Over: nothing of it is left to read as a score.
    for (engine::Image* piece : pieces)
        EXPECT_TRUE(piece->color.a < 0.01f || piece->GetTransform().LossyScale().x < 0.01f);
    // Between the top bar and the board, where a row of rings would read as an empty rating, no
    // pixel has the clear colour.
    const engine::Bitmap shot = game.Backend().Renderer().Capture(game.Runtime());
    const float k = Scale(*pieces.front());
    const float h = GetParam().y;
    const Box band{0, h - 520 * k, GetParam().x, h - 220 * k};
    EXPECT_EQ(PixelsNear(shot, band, Palette::ClearLight), 0);
}

// Switched in the options dialog of a level, then that level cleared and the next one (with a
// tutorial page) opened: whatever was hidden while the theme changed shows in the new theme.
class ThemeSwitchLookTest : public GameTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Directions, ThemeSwitchLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LightToDark" : "DarkToLight"; });

TEST_P(ThemeSwitchLookTest, ElementsHiddenDuringTheSwitchAppearInTheNewTheme) {
    const bool toDark = GetParam();
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << (toDark ? R"({"OPTION_DARK": 0})" : R"({"OPTION_DARK": 1})");
    const Color paper = toDark ? Palette::DefaultDark : Palette::DefaultLight; // the new background
    const Color ink = toDark ? Palette::DefaultLight : Palette::DefaultDark;
    const Color clear = toDark ? Palette::ClearDark : Palette::ClearLight;
    const Color oldClear = toDark ? Palette::ClearLight : Palette::ClearDark;

    Game game(data.Path());
    ASSERT_TRUE(
        game.Run("wait 3.5\npress StartButton\nwait 1\npress OptionButton\nwait 0.6\npress DarkToggle\n"
                 "wait 0.6\npress CloseButton\nwait 0.6"));
    ASSERT_EQ(game.State()["options"]["dark"], toDark);

    // The greeting, in this theme's clear colour.
    ASSERT_TRUE(game.Run("solve\nwait 0.6")) << game.Errors();
    engine::Text* greeting = TutorialText("Greeting");
    ASSERT_NE(greeting, nullptr);
    engine::Bitmap shot = game.Backend().Renderer().Capture(game.Runtime());
    EXPECT_GT(PixelsNear(shot, BoxOf(*greeting), clear), 40);
    EXPECT_EQ(PixelsNear(shot, BoxOf(*greeting), oldClear), 0);

    // The next button: a pill of the ink colour on the paper, its label in the paper colour.
    ASSERT_TRUE(game.Run("wait 2.4"));
    engine::Button* next = VisibleButton(game, "ClearNextButton");
    ASSERT_NE(next, nullptr);
    shot = game.Backend().Renderer().Capture(game.Runtime());
    const Box pill = BoxOf(*next);
    const float w = pill.x1 - pill.x0, hgt = pill.y1 - pill.y0;
    const Box body{pill.x0 + 0.12f * w, pill.y0 + 0.2f * hgt, pill.x0 + 0.25f * w, pill.y1 - 0.2f * hgt};
    const int bodyPixels = static_cast<int>((body.x1 - body.x0) * (body.y1 - body.y0));
    EXPECT_GT(PixelsNear(shot, body, ink, 12), bodyPixels * 9 / 10) << "the pill's fill";
    EXPECT_GT(PixelsNear(shot, pill, paper, 40), 40) << "its label";
    const Box beside{pill.x0 - 40, pill.y0, pill.x0 - 10, pill.y1};
    EXPECT_GT(PixelsNear(shot, beside, paper, 12), 0) << "the paper around it";

    // The next level's tutorial page, in the ink colour.
    ASSERT_TRUE(game.Run("press ClearNextButton\nwait 1.5"));
    ASSERT_EQ(game.State()["selected"], 2);
    engine::Text* page = TutorialText("Tutorial_Cleared");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->GetObject().ActiveInHierarchy());
    EXPECT_NEAR(page->color.a, 1, 1e-3);
    shot = game.Backend().Renderer().Capture(game.Runtime());
    EXPECT_GT(PixelsNear(shot, BoxOf(*page), ink), 100);
}

} // namespace
