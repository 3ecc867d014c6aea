// The level select as a player meets it, through the driver: in from the title and from the
// play screen's level number, a tap on an open level plays it and one on a locked level stays,
// back and Esc return where the player came from, the marks and the record survive a restart,
// and the list moves under a finger, the wheel and the arrow keys.
#include <fstream>
#include <map>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Button;
using e2e::Game;
using e2e::GameTest;
using engine::Key;

nlohmann::json Cell(const nlohmann::json& state, int level) {
    for (const auto& cell : state["levels"])
        if (cell["level"] == level) return cell;
    ADD_FAILURE() << "no cell for level " << level;
    return {};
}

std::string TapCell(const nlohmann::json& state, int level) {
    const nlohmann::json cell = Cell(state, level);
    return "tap " + cell["x"].dump() + " " + cell["y"].dump();
}

bool InScene(Game& game, const char* scene) {
    return game.WaitFor([scene](const nlohmann::json& s) {
        if (s["scene"] != scene || s["loading"] == true) return false;
        // The cover is gone once the screen's buttons can be pressed.
        for (const auto& b : s["buttons"])
            if (b["visible"] == true && (b["name"] == "BackButton" || b["name"] == "OptionButton"))
                return true;
        return false;
    });
}

void PressKey(Game& game, Key key) {
    game.Runtime().GetInput().PushKeyDown(key);
    ASSERT_TRUE(game.Run("wait 0.1"));
}

TEST_F(GameTest, TheLevelSelectPlaysOpenLevelsAndGoesBackWhereItCameFrom) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 5, "BEST_MOVES_CL_2": 9, "PERFECT_CL_2": 1})";
    Game game(data.Path());
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& s) { return Button(s, "LevelsButton")["visible"] == true; }));
    ASSERT_TRUE(game.Run("press LevelsButton"));
    ASSERT_TRUE(InScene(game, "LevelScene"));
    nlohmann::json s = game.State();
    ASSERT_EQ(s["levels"].size(), s["count"].get<std::size_t>());
    EXPECT_EQ(Cell(s, 1)["mark"], "cleared") << "an old save with no record of it";
    EXPECT_EQ(Cell(s, 2)["mark"], "perfect");
    EXPECT_EQ(Cell(s, 6)["mark"], "open");
    EXPECT_EQ(Cell(s, 7)["mark"], "locked");
    EXPECT_TRUE(Cell(s, 6)["visible"]) << "the first open level is in view";
    EXPECT_FALSE(Cell(s, 300)["visible"]);
    EXPECT_EQ(s["chapter"], "Lines and diagonals");

    // A locked level stays locked: nothing loads.
    ASSERT_TRUE(game.Run(TapCell(s, 7) + "\nwait 1"));
    EXPECT_EQ(game.State()["scene"], "LevelScene");
    EXPECT_EQ(game.State()["selected"], 6);

    // Esc goes back to the title.
    PressKey(game, Key::Escape);
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return st["scene"] == "MainScene"; }));

    // An open level below the saved one plays.
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& st) { return Button(st, "LevelsButton")["visible"] == true; }));
    ASSERT_TRUE(game.Run("press LevelsButton"));
    ASSERT_TRUE(InScene(game, "LevelScene"));
    ASSERT_TRUE(game.Run(TapCell(game.State(), 3)));
    ASSERT_TRUE(InScene(game, "PlayScene"));
    s = game.State();
    EXPECT_EQ(s["selected"], 3);
    EXPECT_EQ(s["board"]["name"], "3");
    EXPECT_EQ(s["saved"], 5) << "playing an earlier level keeps the progress";

    // The level number opens the select again; its back button returns to the same level.
    ASSERT_TRUE(game.Run("press LevelsButton"));
    ASSERT_TRUE(InScene(game, "LevelScene"));
    ASSERT_TRUE(game.Run("press BackButton"));
    ASSERT_TRUE(InScene(game, "PlayScene"));
    EXPECT_EQ(game.State()["selected"], 3);
    // And the L key is the same button.
    PressKey(game, Key::L);
    ASSERT_TRUE(InScene(game, "LevelScene"));
    PressKey(game, Key::Escape);
    ASSERT_TRUE(InScene(game, "PlayScene"));
    EXPECT_EQ(game.State()["selected"], 3);
}

TEST_F(GameTest, AClearShowsOnTheLevelSelectAndInTheRecordAfterARestart) {
    {
        Game game(data.Path());
        ASSERT_TRUE(game.StartPlaying());
        ASSERT_TRUE(game.Run("solve"));
        ASSERT_TRUE(game.WaitFor(
            [](const nlohmann::json& s) { return Button(s, "ClearNextButton")["visible"] == true; }, 5));
        ASSERT_TRUE(game.Run("press ClearNextButton"));
        ASSERT_TRUE(InScene(game, "PlayScene"));
        // A hint and a tap on level 2, then away: the try's share is written as it ends.
        ASSERT_TRUE(game.Run("press HintButton\nwait 0.5"));
        const nlohmann::json slot = game.State()["board"]["slots"][0];
        ASSERT_TRUE(game.Run("tap " + slot["px"].dump() + " " + slot["py"].dump() + "\nwait 0.5"));
        ASSERT_TRUE(game.Run("press LevelsButton"));
        ASSERT_TRUE(InScene(game, "LevelScene"));
    }
    Game again(data.Path());
    ASSERT_TRUE(
        again.WaitFor([](const nlohmann::json& s) { return Button(s, "LevelsButton")["visible"] == true; }));
    ASSERT_TRUE(again.Run("press LevelsButton"));
    ASSERT_TRUE(InScene(again, "LevelScene"));
    nlohmann::json s = again.State();
    EXPECT_EQ(Cell(s, 1)["mark"], "perfect") << "solved in the fewest moves, no hint";
    EXPECT_EQ(Cell(s, 2)["mark"], "open");
    EXPECT_EQ(Cell(s, 3)["mark"], "locked");
    EXPECT_TRUE(s["record"].is_null());
    // Perfect is told from cleared by a drawn tick, not by its colour alone; other cells have none.
    for (int level : {1, 2, 3}) {
        const engine::Object* cell = again.Runtime().Find("Level" + std::to_string(level));
        ASSERT_NE(cell, nullptr) << level;
        const engine::Object* tick = cell->FindChild("PerfectTick");
        EXPECT_EQ(tick != nullptr, level == 1) << level;
        if (!tick) continue;
        const auto* image = tick->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite && image->sprite->bitmap);
        int inked = 0;
        const auto& rgba = image->sprite->bitmap->rgba;
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            inked += rgba[i] > 128;
        EXPECT_GT(inked, 20) << "the tick is drawn";
    }

    ASSERT_TRUE(again.Run("press RecordButton\nwait 0.5"));
    s = again.State();
    ASSERT_TRUE(s["record_open"]);
    std::map<std::string, std::string> rows;
    for (const auto& row : s["record"])
        rows[row["label"]] = row["value"];
    EXPECT_EQ(rows["Levels cleared"], "1 / " + s["count"].dump());
    EXPECT_EQ(rows["Perfect clears"], "1");
    EXPECT_GT(std::stoi(rows["Total moves"]), 1);
    EXPECT_EQ(rows["Hints used"], "1");
    EXPECT_FALSE(rows["Time played"].empty());
    // The list takes no tap while the record is open; Esc closes the record, a second Esc goes back.
    ASSERT_TRUE(again.Run(TapCell(s, 2) + "\nwait 0.5"));
    EXPECT_EQ(again.State()["scene"], "LevelScene");
    PressKey(again, Key::Escape);
    ASSERT_TRUE(again.Run("wait 0.5"));
    EXPECT_FALSE(again.State()["record_open"]);
    EXPECT_EQ(again.State()["scene"], "LevelScene");
    // Enter presses its one button, Close, as on every card.
    ASSERT_TRUE(again.Run("press RecordButton\nwait 0.5"));
    ASSERT_TRUE(again.State()["record_open"]);
    PressKey(again, Key::Enter);
    ASSERT_TRUE(again.WaitFor(
        [](const nlohmann::json& st) {
            return st["record_open"] == false && Button(st, "BackButton")["visible"] == true;
        },
        2));
    EXPECT_EQ(again.State()["scene"], "LevelScene");
    PressKey(again, Key::Escape);
    ASSERT_TRUE(again.WaitFor([](const nlohmann::json& st) { return st["scene"] == "MainScene"; }));
}

TEST_F(GameTest, TheListMovesUnderAFingerTheWheelAndTheArrowKeys) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 140})";
    Game game(data.Path());
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& s) { return Button(s, "LevelsButton")["visible"] == true; }));
    ASSERT_TRUE(game.Run("press LevelsButton"));
    ASSERT_TRUE(InScene(game, "LevelScene"));
    nlohmann::json s = game.State();
    EXPECT_TRUE(Cell(s, 141)["visible"]) << "the first open level, deep in the list, is in view";
    EXPECT_EQ(s["chapter"], "Two obstacles");
    const int y0 = Cell(s, 141)["y"];

    // A drag upwards: the list follows the finger, glides on after it lets go, and opens nothing.
    ASSERT_TRUE(game.Run("drag 540 1400 540 1080 0.133"));
    const int letGo = Cell(game.State(), 141)["y"];
    EXPECT_NEAR(letGo, y0 - 320, 60) << "followed the finger";
    ASSERT_TRUE(game.Run("wait 2"));
    s = game.State();
    EXPECT_LT(Cell(s, 141)["y"].get<int>(), letGo - 100) << "glided on";
    EXPECT_EQ(s["scene"], "LevelScene");
    EXPECT_EQ(s["selected"], 141) << "a drag is no tap";

    // The wheel: a row a notch, back towards the top.
    const int before = Cell(s, 141)["y"];
    game.Runtime().GetInput().PushWheel(2);
    ASSERT_TRUE(game.Run("wait 1"));
    EXPECT_NEAR(Cell(game.State(), 141)["y"].get<int>(), before + 2 * 190, 2);

    // The arrows: the first shows the cursor on the first open level, brought into view; the
    // next move it cell by cell, and Enter opens the level under it.
    PressKey(game, Key::Down);
    ASSERT_TRUE(game.Run("wait 1"));
    s = game.State();
    EXPECT_EQ(s["cursor"], 141);
    EXPECT_TRUE(Cell(s, 141)["visible"]);
    for (Key key : {Key::Up, Key::Up, Key::Left, Key::Down, Key::Right, Key::Right})
        PressKey(game, key);
    EXPECT_EQ(game.State()["cursor"], 137); // 141 → 136 → 131 → 130 → 135 → 136 → 137
    PressKey(game, Key::Enter);
    ASSERT_TRUE(InScene(game, "PlayScene"));
    EXPECT_EQ(game.State()["selected"], 137);
}

// A catalogue that cannot be read: the select says there are no levels, and back still works.
TEST_F(GameTest, WithNoReadableCatalogueTheSelectIsEmptyAndLeavesAgain) {
    testing_support::TempFolder resources;
    for (const char* folder : {"Localization", "Settings"})
        std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / folder, resources / folder,
                              std::filesystem::copy_options::recursive);
    resources.Write("LevelData/classicinfo.json", "{\"items\": 7}");
    Game game(data.Path(), {resources.Path()});
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& s) { return Button(s, "LevelsButton")["visible"] == true; }));
    ASSERT_TRUE(game.Run("press LevelsButton"));
    ASSERT_TRUE(InScene(game, "LevelScene"));
    const nlohmann::json s = game.State();
    EXPECT_TRUE(s["levels"].empty());
    EXPECT_EQ(s["cursor"], nullptr);
    ASSERT_TRUE(game.Run("key Down\nkey Enter\nwait 0.5\npress BackButton"));
    EXPECT_TRUE(game.WaitFor([](const nlohmann::json& st) { return st["scene"] == "MainScene"; }));
}

} // namespace
