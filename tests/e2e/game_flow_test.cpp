// The game as a player meets it, through the automation driver: launch to the title, a level
// played and cleared, moving around the opened levels, the options dialog, leaving and coming
// back, restarts, broken content and the end of the sequence.
#include <algorithm>
#include <fstream>

#include "content/Palette.h"
#include "content/ui/LogoArt.h"
#include "engine/scene2d/Camera.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Button;
using e2e::Game;
using e2e::GameTest;
using e2e::PublishedResources;

bool Contains(const nlohmann::json& log, const std::string& line) {
    for (const auto& l : log)
        if (l.get<std::string>().find(line) != std::string::npos) return true;
    return false;
}

TEST_F(GameTest, LaunchToTitleThenALevelPlayedAndCleared) {
    Game game(data.Path());
    ASSERT_TRUE(game.Run("wait 2.0"));
    EXPECT_NE(game.State()["scene"], "MainScene"); // start-up art still showing
    ASSERT_TRUE(game.Run("wait 0.3"));
    nlohmann::json s = game.State();
    EXPECT_EQ(s["scene"], "MainScene");
    // The start-up sequence in its order.
    const std::vector<std::string> order = {
        "Orv:: Initialize AdMobManager...", "Initialize AdManager...",     "Initialize GameServiceManager...",
        "Initialize ThemeManager...",       "Initialize OptionManager...", "Initialize AudioManager...",
        "Initialize HapticManager...",      "Initialize LevelManager...",  "Initialize GameManager..."};
    const auto lines = game.Log().Lines();
    std::size_t at = 0;
    for (const std::string& l : lines)
        if (at < order.size() && l == order[at]) ++at;
    EXPECT_EQ(at, order.size());

    ASSERT_TRUE(game.Run("wait 1\npress StartButton\nwait 1"));
    s = game.State();
    EXPECT_EQ(s["scene"], "PlayScene");
    EXPECT_EQ(s["selected"], 1);
    EXPECT_FALSE(s["loading"]);
    ASSERT_FALSE(s["board"].is_null());
    EXPECT_EQ(s["board"]["name"], "1");

    // A tap at a slot's reported centre turns that slot a quarter turn clockwise.
    const nlohmann::json before = s["board"]["slots"][0];
    ASSERT_TRUE(game.Run("tap " + before["px"].dump() + " " + before["py"].dump() + "\nwait 0.5"));
    const nlohmann::json after = game.State()["board"]["slots"][0];
    EXPECT_EQ(after["cr"], before["cu"]);
    EXPECT_EQ(after["cd"], before["cr"]);
    EXPECT_EQ(after["cl"], before["cd"]);
    EXPECT_EQ(after["cu"], before["cl"]);

    ASSERT_TRUE(game.Run("solve\nwait 2.5")) << game.Errors();
    s = game.State();
    EXPECT_TRUE(s["cleared"]);
    EXPECT_EQ(s["saved"], 1);
    EXPECT_TRUE(Button(s, "ClearNextButton")["visible"]);
    EXPECT_EQ(game.Backend().Leaderboard().Scores().size(), 1u); // reported

    ASSERT_TRUE(game.Run("press ClearNextButton\nwait 1"));
    s = game.State();
    EXPECT_EQ(s["selected"], 2);
    EXPECT_FALSE(s["cleared"]);
}

TEST_F(GameTest, TheHostIsToldTheLanguageOfTheTextsFromTheStart) {
    // A device language with no table reads in English, and the host is told English.
    for (const auto& [device, shown] : {std::pair{"ko", "ko"}, {"en", "en"}, {"fr", "en"}}) {
        Game game(data.Path(), {.language = device});
        ASSERT_TRUE(game.WaitFor([](const nlohmann::json& s) {
            return Button(s, "StartButton")["visible"] == true;
        })) << device;
        EXPECT_EQ(game.Backend().Platform().ShownLanguage(), shown) << device;
    }
}

TEST_F(GameTest, NextAndPreviousGoAroundTheOpenedLevels) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 4})";
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    EXPECT_EQ(game.State()["selected"], 5); // saved 4: level 5 is next
    ASSERT_TRUE(game.Run("press NextButton\nwait 1"));
    EXPECT_EQ(game.State()["selected"], 1); // past the furthest open level: back to 1
    ASSERT_TRUE(game.Run("press PrevButton\nwait 1"));
    EXPECT_EQ(game.State()["selected"], 5); // before 1: the furthest open level
    // A second press while a load is under way does nothing: a tap where the button is, as the
    // driver's press would wait for the cover to lift.
    ASSERT_TRUE(game.Run("press PrevButton"));
    const nlohmann::json prev = Button(game.State(), "PrevButton");
    ASSERT_FALSE(prev["visible"]) << "no cover over the button while the level loads";
    ASSERT_TRUE(game.Run("tap " + prev["x"].dump() + " " + prev["y"].dump() + "\nwait 1"));
    EXPECT_EQ(game.State()["selected"], 4);
}

// Early in the 2 s pull-back, and so late that it ends while the cover comes in.
TEST_F(GameTest, NextDuringTheClearsPullBackLeavesTheNewBoardAlone) {
    for (const char* after : {"0.5", "1.8", "1.95"}) {
        testing_support::TempFolder folder;
        Game game(folder.Path());
        ASSERT_TRUE(game.StartPlaying() &&
                    game.Run(std::string("solve\nwait ") + after + "\npress NextButton\nwait 3"));
        nlohmann::json s = game.State();
        EXPECT_EQ(s["selected"], 2) << after;
        EXPECT_FALSE(s["cleared"]) << after;
        // no next button over an unsolved level
        EXPECT_FALSE(Button(s, "ClearNextButton")["visible"]) << "pressed " << after << " s into the clear";
    }
}

// The camera's size comes from the board's larger side alone: the scene's first size, a clear's
// pull-back (ended or under way) and the previous board leave nothing behind.
TEST_F(GameTest, ABoardIsFramedByItsSizeHoweverThePlayerReachedIt) {
    const auto cameraSize = [](Game& game) {
        auto cameras = game.Runtime().FindObjectsOfType<engine::Camera>();
        return cameras.empty() ? 0.0f : cameras.front()->orthographicSize;
    };
    const struct {
        int saved;
        const char* script; // from the title screen
        int level;
        float size;
    } cases[] = {
        {0, "press StartButton\nwait 1", 1, 5.5f},   // 3 x 3, first
        {28, "press StartButton\nwait 1", 29, 5.5f}, // 4 x 4, first
        {29, "press StartButton\nwait 1", 30, 6.5f}, // 5 x 5, first
        {28, "press StartButton\nwait 1\nsolve\nwait 2.5\npress ClearNextButton\nwait 1", 30,
         6.5f}, // after the pull-back
        {28, "press StartButton\nwait 1\nsolve\nwait 0.5\npress NextButton\nwait 1", 30, 6.5f}, // during it
        {29, "press StartButton\nwait 1\npress PrevButton\nwait 1", 29, 5.5f}, // from a larger board
    };
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        std::filesystem::create_directories(folder.Path());
        std::ofstream(folder / "prefs.json") << "{\"SAVED_LEVEL_CL\": " << c.saved << "}";
        Game game(folder.Path());
        ASSERT_TRUE(game.Run("wait 3.5\n" + std::string(c.script))) << game.Errors();
        ASSERT_EQ(game.State()["selected"], c.level) << c.script;
        EXPECT_FLOAT_EQ(cameraSize(game), c.size) << c.saved << ": " << c.script;
    }
}

TEST_F(GameTest, RetryThroughTheOptionsDialog) {
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying() && game.Run("press OptionButton\nwait 0.6"));
    nlohmann::json s = game.State();
    EXPECT_TRUE(s["options_open"]);
    EXPECT_TRUE(Button(s, "RetryButton")["visible"]);    // play-only area shown
    EXPECT_FALSE(Button(s, "RestoreButton")["visible"]); // title-only area hidden
    ASSERT_TRUE(game.Run("press RetryButton\nwait 0.5"));
    s = game.State();
    ASSERT_FALSE(s["message"].is_null());
    EXPECT_EQ(s["message"]["type"], "Double");
    ASSERT_TRUE(game.Run("press Button1\nwait 0.1"));
    ASSERT_TRUE(game.Run("wait 0.5"));
    EXPECT_TRUE(game.State()["loading"]);
    ASSERT_TRUE(game.Run("wait 1"));
    s = game.State();
    EXPECT_FALSE(s["loading"]);
    EXPECT_FALSE(s["options_open"]);
    EXPECT_EQ(s["selected"], 1);
}

TEST_F(GameTest, ExitToTheTitleAndStartAgainOpensTheSelectedLevel) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 2})";
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying() && game.Run("press PrevButton\nwait 1"));
    EXPECT_EQ(game.State()["selected"], 2);
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6\npress ExitButton\nwait 0.5\npress Button1\nwait 2"));
    nlohmann::json s = game.State();
    EXPECT_EQ(s["scene"], "MainScene");
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6"));
    s = game.State();
    EXPECT_TRUE(Button(s, "RestoreButton")["visible"]);
    EXPECT_FALSE(Button(s, "RetryButton")["visible"]);
    ASSERT_TRUE(game.Run("press CloseButton\nwait 0.6\npress StartButton\nwait 1"));
    EXPECT_EQ(game.State()["selected"], 2);
}

TEST_F(GameTest, SwitchesPersistAcrossARestartAndDarkModeRecolours) {
    {
        Game game(data.Path());
        ASSERT_TRUE(game.Run(
            "wait 3.5\npress OptionButton\nwait 0.6\npress DarkToggle\npress MusicToggle\nwait 1.5"));
        nlohmann::json s = game.State();
        EXPECT_TRUE(s["options"]["dark"]);
        EXPECT_FALSE(s["options"]["music"]);
        ASSERT_TRUE(game.Shot(data / "dark.png"));
    }
    Game again(data.Path());
    ASSERT_TRUE(again.Run("wait 3.5"));
    nlohmann::json s = again.State();
    EXPECT_TRUE(s["options"]["dark"]);
    EXPECT_FALSE(s["options"]["music"]);
    EXPECT_FALSE(s["music"]["playing"]);
    // The dark paper fills the screen's corner.
    const engine::Bitmap shot = again.Backend().Renderer().Capture(again.Runtime());
    EXPECT_LT(shot.Pixel(2, 2)[0], 60);
}

TEST_F(GameTest, FeedbackOpensTheContactPageAndShareSharesTheTitleAndLink) {
    Game game(data.Path(), {PublishedResources()});
    ASSERT_TRUE(game.StartPlaying() && game.Run("press ShareButton\npress OptionButton\nwait 0.6\n"
                                                "press FeedbackButton\nwait 0.1"));
    const auto& platform = game.Backend().Platform();
    ASSERT_EQ(platform.SharedTexts().size(), 1u);
    EXPECT_NE(platform.SharedTexts()[0].find("Brisvan 2"), std::string::npos);
    EXPECT_NE(platform.SharedTexts()[0].find("\nhttps://brisvan.test/game"), std::string::npos);
    // A desktop: the contact page, no mail.
    const std::vector<std::string> opened(platform.OpenedURLs().begin(), platform.OpenedURLs().end());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://brisvan.test/contact"}));
}

// A link the publisher has not set has no button anywhere, the rest of its row closes up
// (centred, evenly spaced), and the end of the levels asks nothing about other apps.
TEST_F(GameTest, ALinkLeftUnsetHasNoButtonAndNothingOpensADeadAddress) {
    testing_support::TempFolder resources;
    for (const char* part : {"LevelData", "Localization"})
        std::filesystem::create_directory_symlink(std::filesystem::path(BRISVAN_SOURCE_DIR) / part,
                                                  resources / part);
    struct Case {
        const char* what;
        const char* links; // the settings' link fields
        engine::PlatformKind kind;
        std::vector<std::string> shown, hidden; // on the title, its options dialog and the play screen
    };
    const Case cases[] = {
        {"none set",
         R"("storeLink": "", "otherAppsLink": "", "contactPage": "", "feedbackAddress": "")",
         engine::PlatformKind::Desktop,
         {"LeaderboardButton"},
         {"MoreButton", "ShareButton", "FeedbackButton", "ShareOptionButton", "MoreAppsButton"}},
        {"a phone with only the mail",
         R"("feedbackAddress": "f@brisvan.test", "contactPage": "")",
         engine::PlatformKind::Android,
         {"LeaderboardButton", "FeedbackButton"},
         {"MoreButton", "ShareButton", "ShareOptionButton", "MoreAppsButton"}},
        {"a browser with only the mail",
         R"("feedbackAddress": "f@brisvan.test", "contactPage": "")",
         engine::PlatformKind::Web,
         {"LeaderboardButton"},
         {"FeedbackButton", "MoreButton"}},
        {"only the store link",
         R"("storeLink": "https://brisvan.test/game")",
         engine::PlatformKind::Desktop,
         {"ShareButton", "ShareOptionButton"},
         {"MoreButton", "MoreAppsButton", "FeedbackButton"}},
    };
    // The buttons of a row that are there (an aid may be dimmed, but it is in its place).
    const auto rowOf = [](const nlohmann::json& s, const std::vector<std::string>& names) {
        std::vector<long> xs;
        for (const std::string& name : names)
            if (const nlohmann::json b = Button(s, name); b.contains("x")) xs.push_back(b["x"].get<long>());
        return xs;
    };
    // Evenly spaced and centred on the screen's middle (540 reference pixels).
    const auto evenAndCentred = [](std::vector<long> xs) {
        std::sort(xs.begin(), xs.end());
        if (xs.empty() || std::abs(xs.front() + xs.back() - 2 * 540) > 2) return false;
        for (std::size_t i = 2; i < xs.size(); ++i)
            if (std::abs((xs[i] - xs[i - 1]) - (xs[1] - xs[0])) > 2) return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resources.Write("Settings/game.json", std::string("{") + c.links + "}");
        testing_support::TempFolder folder;
        std::filesystem::create_directories(folder.Path());
        std::ofstream(folder / "prefs.json") << R"({"SAVED_LEVEL_CL": 300})"; // every level cleared
        Game game(folder.Path(), {.resources = resources.Path(), .kind = c.kind});
        std::vector<nlohmann::json> screens;
        ASSERT_TRUE(game.Run("wait 3.5"));
        screens.push_back(game.State());
        EXPECT_TRUE(evenAndCentred(rowOf(screens.back(), {"OptionButton", "LevelsButton", "MoreButton"})));
        ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6"));
        screens.push_back(game.State());
        EXPECT_TRUE(evenAndCentred(rowOf(
            screens.back(), {"LeaderboardButton", "FeedbackButton", "ShareOptionButton", "MoreAppsButton"})));
        ASSERT_TRUE(game.Run("press CloseButton\nwait 0.6"));
        // A hint: undo shows once there is a turn to take back.
        ASSERT_TRUE(game.StartPlaying() && game.Run("press HintButton\nwait 1"));
        screens.push_back(game.State());
        EXPECT_TRUE(evenAndCentred(rowOf(
            screens.back(), {"UndoButton", "HintButton", "OptionButton", "ShareButton", "MoreButton"})));
        for (const std::string& name : c.shown) {
            const bool anywhere = std::any_of(screens.begin(), screens.end(), [&](const nlohmann::json& s) {
                return Button(s, name)["visible"] == true;
            });
            EXPECT_TRUE(anywhere) << name;
        }
        for (const std::string& name : c.hidden)
            for (const nlohmann::json& s : screens)
                EXPECT_FALSE(Button(s, name)["visible"]) << name;
        // The last level cleared, next: a box that only says so when there is no other apps' link.
        ASSERT_TRUE(game.Run("press NextButton\nwait 0.5"));
        const nlohmann::json s = game.State();
        ASSERT_FALSE(s["message"].is_null());
        EXPECT_EQ(s["message"]["type"], "Single");
        EXPECT_EQ(s["message"]["text"], "You have cleared every level!");
        ASSERT_TRUE(game.Run("press Button1\nwait 0.5"));
        EXPECT_TRUE(game.State()["message"].is_null());
        EXPECT_TRUE(game.Backend().Platform().OpenedURLs().empty());
    }
}

// The title's more, the play screen's and the options' more apps: each asks first, and only the
// box's confirm opens the developer's page.
TEST_F(GameTest, EveryMoreButtonAsksBeforeItOpensTheStore) {
    Game game(data.Path(), {PublishedResources()});
    const auto& platform = game.Backend().Platform();
    const struct {
        const char* where;
        std::string open; // from the screen to the button
    } cases[] = {{"title", "press MoreButton"},
                 {"play", "press MoreButton"},
                 {"options", "press OptionButton\nwait 0.6\npress MoreAppsButton"}};
    std::size_t opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        if (std::string(c.where) == "title") {
            ASSERT_TRUE(game.Run("wait 3.5"));
        } else if (std::string(c.where) == "play" && game.State()["scene"] != "PlayScene") {
            ASSERT_TRUE(game.StartPlaying());
        }
        for (const bool confirm : {false, true}) {
            ASSERT_TRUE(game.Run(c.open + "\nwait 0.5"));
            const nlohmann::json s = game.State();
            ASSERT_FALSE(s["message"].is_null());
            EXPECT_EQ(s["message"]["type"], "Double");
            EXPECT_EQ(s["message"]["text"], "Would you like to see more games from the developer?");
            EXPECT_EQ(platform.OpenedURLs().size(), opened) << "nothing opened before the answer";
            ASSERT_TRUE(game.Run(std::string(confirm ? "press Button1" : "press Button2") + "\nwait 0.5"));
            if (confirm) ++opened;
            ASSERT_EQ(platform.OpenedURLs().size(), opened);
            if (confirm) {
                EXPECT_EQ(platform.OpenedURLs().back(), "https://brisvan.test/more");
            }
            if (game.State()["options_open"].get<bool>()) {
                ASSERT_TRUE(game.Run("press CloseButton\nwait 0.6"));
            }
        }
    }
    EXPECT_EQ(game.State()["scene"], "PlayScene");
}

TEST_F(GameTest, AShareThatWentToTheClipboardSaysSoInAToastThatThenGoes) {
    Game game(data.Path(), {PublishedResources()});
    game.Backend().Platform().GetSettings().shareOutcome = engine::ShareOutcome::Copied;
    ASSERT_TRUE(game.StartPlaying() && game.Run("solve\nwait 2.5\npress ShareButton\nwait 0.5"));
    nlohmann::json s = game.State();
    EXPECT_EQ(s["toast"], "Copied to the clipboard: paste it to share");
    // Drawn over the screen, in ink on the light theme, and no press stops at it: the next
    // button of the cleared level under it is still reached.
    const engine::Bitmap shot = game.Backend().Renderer().Capture(game.Runtime());
    EXPECT_LT(shot.Pixel(62, 790)[0], 80); // beside the button, where only the pill is
    EXPECT_TRUE(Button(s, "ClearNextButton")["visible"]);
    ASSERT_TRUE(game.Run("wait 2.5"));
    EXPECT_TRUE(game.State()["toast"].is_null());
}

TEST_F(GameTest, ABrokenBoardShowsTheLoadMessageAndLeavesTheGameUsable) {
    testing_support::TempFolder resources;
    for (const char* folder : {"LevelData", "Localization", "Settings"})
        std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / folder, resources / folder,
                              std::filesystem::copy_options::recursive);
    std::ofstream(resources / "LevelData/Classic/1.json", std::ios::trunc) << R"({"h": "three"})";
    Game game(data.Path(), {resources.Path()});
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    EXPECT_FALSE(s["loading"]);
    ASSERT_FALSE(s["message"].is_null());
    EXPECT_EQ(s["message"]["text"], "Level 1 could not be loaded.");
    EXPECT_TRUE(Contains(s["log"], "LevelData/Classic/1: h:"));
    ASSERT_TRUE(game.Run("press Button1\nwait 0.5\npress OptionButton\nwait 0.6\npress ExitButton\nwait 0.5\n"
                         "press Button1\nwait 2"));
    EXPECT_EQ(game.State()["scene"], "MainScene");
}

TEST_F(GameTest, TheEndOfTheSequenceIsOnlyForAPlayerWhoClearedEveryLevel) {
    // The last level not yet cleared: next goes round to level 1 like any furthest open level.
    {
        testing_support::TempFolder folder;
        std::filesystem::create_directories(folder.Path());
        std::ofstream(folder / "prefs.json") << R"({"SAVED_LEVEL_CL": 299})";
        Game game(folder.Path());
        ASSERT_TRUE(game.Run("wait 3.5\npress StartButton\nwait 1"));
        EXPECT_EQ(game.State()["selected"], 300);
        ASSERT_TRUE(game.Run("press NextButton\nwait 1"));
        const nlohmann::json s = game.State();
        EXPECT_TRUE(s["message"].is_null());
        EXPECT_EQ(s["selected"], 1);
    }
    // Every level cleared: the box, whose way out only closes it.
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 300})";
    Game game(data.Path(), {PublishedResources()});
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    EXPECT_EQ(s["selected"], 300);
    ASSERT_TRUE(game.Run("press NextButton\nwait 0.5"));
    s = game.State();
    ASSERT_FALSE(s["message"].is_null());
    EXPECT_EQ(s["message"]["type"], "Double");
    EXPECT_EQ(s["message"]["text"],
              "You have cleared every level! Would you like to see more games from the developer?");
    ASSERT_TRUE(game.Run("press Button2\nwait 2"));
    s = game.State();
    EXPECT_EQ(s["scene"], "PlayScene");
    EXPECT_EQ(s["selected"], 300);
    EXPECT_TRUE(s["message"].is_null());
    EXPECT_TRUE(game.Backend().Platform().OpenedURLs().empty());
    // Its confirm opens the developer's page and leaves for the title.
    ASSERT_TRUE(game.Run("press NextButton\nwait 0.5\npress Button1\nwait 2"));
    EXPECT_EQ(game.State()["scene"], "MainScene");
    ASSERT_EQ(game.Backend().Platform().OpenedURLs().size(), 1u);
    EXPECT_EQ(game.Backend().Platform().OpenedURLs()[0], "https://brisvan.test/more");
}

TEST_F(GameTest, CloudRestoreOnThePlayScreenAndOnTheTitle) {
    struct Case {
        int remote, saved;
        const char* type;
        bool confirm;
        int storedAfter;
    } cases[] = {{0, 0, "Single", false, 0},
                 {5, 5, "Single", false, 5},
                 {5, 12, "Double", true, 5},
                 {12, 5, "Double", false, 5},
                 {500, 5, "Double", true, 300}};
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        std::filesystem::create_directories(folder.Path());
        std::ofstream(folder / "prefs.json") << "{\"SAVED_LEVEL_CL\": " << c.saved << "}";
        if (c.remote > 0)
            std::ofstream(folder / "leaderboard.json") << "{\"brisvan2.classic\": " << c.remote << "}";
        Game game(folder.Path());
        // On the title screen, where the restore button is.
        ASSERT_TRUE(game.Run("wait 3.5\npress OptionButton\nwait 0.6\npress RestoreButton\nwait 0.5"));
        nlohmann::json s = game.State();
        ASSERT_FALSE(s["message"].is_null()) << c.remote;
        EXPECT_EQ(s["message"]["type"], c.type) << c.remote;
        if (c.confirm) {
            ASSERT_TRUE(game.Run("press Button1\nwait 1"));
        }
        s = game.State();
        EXPECT_EQ(s["saved"], c.storedAfter) << c.remote;
        if (c.confirm) {
            EXPECT_FALSE(s["options_open"]);
            EXPECT_EQ(s["selected"], std::min(c.storedAfter + 1, 300)); // the next Start opens there
        }
    }
}

TEST_F(GameTest, ScreensLookLikeTheGame) {
    Game game(data.Path());
    ASSERT_TRUE(game.Run("wait 6\nshot " + (data / "title.png").string() +
                         "\npress StartButton\nwait 1\nshot " + (data / "play.png").string()));
    const engine::Bitmap play = game.Backend().Renderer().Capture(game.Runtime());
    // Light paper at the corner, ink somewhere in the middle third where the board is.
    EXPECT_GT(play.Pixel(2, 2)[0], 200);
    int ink = 0;
    for (int y = 320; y < 640; y += 2)
        for (int x = 100; x < 440; x += 2)
            ink += play.Pixel(x, y)[0] < 80;
    EXPECT_GT(ink, 50);
    EXPECT_TRUE(std::filesystem::exists(data / "title.png"));

    // Cleared: the lines take the clear colour (a warm red on the light paper).
    ASSERT_TRUE(game.Run("solve\nwait 2.5\nshot " + (data / "clear.png").string()));
    const engine::Bitmap clear = game.Backend().Renderer().Capture(game.Runtime());
    int warm = 0;
    for (int y = 320; y < 640; y += 2)
        for (int x = 100; x < 440; x += 2) {
            const std::uint8_t* p = clear.Pixel(x, y);
            warm += p[0] > 130 && p[1] < 90 && p[2] < 60;
        }
    EXPECT_GT(warm, 50);

    // The options dialog: a light card in the middle of a dimmed screen.
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6\nshot " + (data / "options.png").string()));
    const engine::Bitmap options = game.Backend().Renderer().Capture(game.Runtime());
    EXPECT_LT(options.Pixel(5, 5)[0], 40);      // dimmed outside the card
    EXPECT_GT(options.Pixel(270, 140)[0], 200); // the card
    for (const char* name : {"title.png", "play.png", "clear.png", "options.png"})
        EXPECT_TRUE(std::filesystem::exists(data / name)) << name;
}

// A press a little early waits for its button, through the start-up art and the cover still fading
// off the title; one covered for good (by the options dialog) stops the script saying so.
TEST_F(GameTest, PressWaitsUpToASecondForItsButtonToBePressable) {
    for (const char* early : {"wait 1.6", "wait 2.25"}) {
        SCOPED_TRACE(early);
        Game game(data.Path());
        ASSERT_TRUE(game.Run(std::string(early) + "\npress StartButton")) << game.Errors();
        EXPECT_TRUE(game.WaitFor([](const nlohmann::json& s) { return s["scene"] == "PlayScene"; }, 3));
    }
    Game game(data.Path());
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& s) { return Button(s, "OptionButton")["visible"] == true; }));
    ASSERT_TRUE(game.Run("press OptionButton\nwait 1"));
    EXPECT_FALSE(game.Run("press StartButton"));
    EXPECT_NE(game.Errors().find("line 1: press: StartButton is not yet pressable"), std::string::npos)
        << game.Errors();
    EXPECT_EQ(game.State()["scene"], "MainScene");
}

TEST_F(GameTest, BadCommandsStopTheScriptWithTheirLine) {
    Game game(data.Path());
    EXPECT_FALSE(game.Run("wait 1\nfly away"));
    EXPECT_NE(game.Errors().find("line 2: fly: unknown command"), std::string::npos);
    EXPECT_FALSE(game.Run("wait soon"));
    EXPECT_NE(game.Errors().find("wait"), std::string::npos);
    EXPECT_FALSE(game.Run("press Nothing"));
    for (const char* bad : {"drag 1 2 3", "drag 1 2 3 4 0", "drag 1 2 3 4 nan", "key F13", "key"}) {
        EXPECT_FALSE(game.Run(bad)) << bad;
        EXPECT_NE(game.Errors().find(std::string("line 1: ") + (bad[0] == 'd' ? "drag" : "key")),
                  std::string::npos)
            << bad;
    }
}

} // namespace

namespace {

// The start-up screen shows the app icon's mark: the boxed 2 in the clear colour on the paper,
// pixel for pixel where the mark's own picture covers, and nothing of a grey tile.
TEST_F(GameTest, TheStartUpScreenShowsTheAppIconsMark) {
    Game game(data.Path());
    ASSERT_TRUE(game.Run("wait 0.8")); // the cover lifted, the title not yet come
    ASSERT_EQ(game.State()["scene"], "StartScene");
    const engine::Bitmap shot = game.Backend().Renderer().Capture(game.Runtime());
    const float scale = static_cast<float>(shot.width) / 1080;
    const engine::SpriteRef mark = Brisvan::MakeNumberMark(Brisvan::kStartMarkSize, scale);
    const engine::Bitmap& m = *mark->bitmap;
    const int left = (shot.width - m.width) / 2, top = (shot.height - m.height) / 2;
    const engine::Color clear = Brisvan::Palette::ClearLight;
    int inside = 0, considered = 0, agree = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const std::uint8_t a = m.Pixel(x, y)[3];
            if (a > 40 && a < 215) continue; // the soft edge may fall either way
            const std::uint8_t* p = shot.Pixel(left + x, top + y);
            const bool orange = std::abs(p[0] - clear.r * 255) < 24 && std::abs(p[1] - clear.g * 255) < 24 &&
                                std::abs(p[2] - clear.b * 255) < 24;
            const bool paper = p[0] > 230 && p[1] > 225 && p[2] > 215;
            inside += a >= 215;
            ++considered;
            agree += a >= 215 ? orange : paper;
        }
    ASSERT_GT(inside, 100);
    EXPECT_GE(agree, considered * 95 / 100) << "the mark's shape, of " << considered;
}

} // namespace
