// The play screen's aids as a player meets them: undo back to the shuffle, hints that solve a
// level alone, the moves and par of a try, the best kept across a restart, and the undo button
// dimmed wherever it would do nothing.
#include <fstream>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/screens/PlayController.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Button;
using e2e::Game;
using e2e::GameTest;
using engine::Key;

// Every slot's stubs in list order.
std::vector<std::string> Stubs(const nlohmann::json& state) {
    std::vector<std::string> out;
    for (const auto& s : state["board"]["slots"]) {
        std::string stubs;
        // Eight characters a slot, in this fixed key order: a tile with only "cu" and "cr" gives
        // "11000000", and "01100000" after a quarter turn clockwise. Two lists are equal only if
        // every tile faces alike.
        for (const char* k : {"cu", "cr", "cd", "cl", "cul", "cur", "cdr", "cdl"})
            stubs += s[k].get<bool>() ? '1' : '0';
        out.push_back(stubs);
    }
    return out;
}

// Call it before the Game is built on the same folder: with `saved` 9, Start opens level 10. The
// temporary stream closes at the end of its statement, so the file is complete on return, and
// whatever it held before is replaced.
void SaveProgress(const std::filesystem::path& data, int saved) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"SAVED_LEVEL_CL\": " << saved << "}";
}

// The line under the goal count as the player reads it.
std::string MovesLine() {
    const Brisvan::PlayController* play = Brisvan::PlayController::Instance();
    return play && play->MovesText.Get() ? play->MovesText.Get()->text : "";
}

// True for a board without slots too, since only a moving slot makes it false.
bool Still(const nlohmann::json& s) {
    for (const auto& slot : s["board"]["slots"])
        if (slot["moving"].get<bool>()) return false;
    return true;
}

// The assertion here ends only this helper: after a failed run the calling test is marked failed
// but goes on.
void PressKey(Game& game, Key key) {
    game.Runtime().GetInput().PushKeyDown(key);
    ASSERT_TRUE(game.Run("wait 0.5"));
}

TEST_F(GameTest, UndoTurnsTilesBackToTheShuffleOneMoveAtATime) {
    SaveProgress(data.Path(), 9);
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    ASSERT_EQ(s["selected"], 10);
    const std::vector<std::string> shuffled = Stubs(s);
    EXPECT_EQ(s["moves"], 0);
    EXPECT_GT(s["par"].get<int>(), 0);
    EXPECT_FALSE(s["can_undo"]);

    // Four taps, one tile twice; then undo by button and by both keys.
    const nlohmann::json slots = s["board"]["slots"];
    ASSERT_GE(slots.size(), 3u);
    // Slot 1 comes twice in a row, so the two turns of one tile must count as two moves and be
    // undone one by one.
    for (const int i : {0, 1, 1, 2})
        ASSERT_TRUE(game.Run("tapslot " + std::to_string(slots[i]["x"].get<int>()) + " " +
                             std::to_string(slots[i]["y"].get<int>()) + "\nwait 0.4"));
    s = game.State();
    // A cleared board refuses undo, so taps that happened to solve the level would make the steps
    // below meaningless.
    ASSERT_FALSE(s["cleared"]);
    EXPECT_EQ(s["moves"], 4);
    EXPECT_TRUE(s["can_undo"]);
    EXPECT_NE(Stubs(s), shuffled);

    ASSERT_TRUE(game.Run("press UndoButton\nwait 0.4"));
    EXPECT_EQ(game.State()["moves"], 3);
    // From 3 moves, one key each brings the count to 2 and then 1, which leaves a single move for
    // the button.
    PressKey(game, Key::Z);
    PressKey(game, Key::Backspace);
    EXPECT_EQ(game.State()["moves"], 1);
    ASSERT_TRUE(game.Run("press UndoButton\nwait 0.4"));
    s = game.State();
    EXPECT_EQ(Stubs(s), shuffled) << "back to the shuffle exactly";
    EXPECT_EQ(s["moves"], 0);
    EXPECT_FALSE(s["can_undo"]);
    PressKey(game, Key::Z); // nothing left: nothing turns
    EXPECT_EQ(Stubs(game.State()), shuffled);

    // A hint is a move that undo takes back; the hint stays counted.
    ASSERT_TRUE(game.Run("press HintButton\nwait 0.5"));
    s = game.State();
    // At least one, because a hint may need several turns to set its tile right. The single Z
    // below still takes all of them back, down to 0 moves.
    EXPECT_GE(s["moves"], 1);
    EXPECT_EQ(s["hints"], 1);
    EXPECT_NE(Stubs(s), shuffled);
    PressKey(game, Key::Z);
    s = game.State();
    EXPECT_EQ(Stubs(s), shuffled);
    EXPECT_EQ(s["moves"], 0);
    EXPECT_EQ(s["hints"], 1);

    // A new try (here the next level) starts with nothing to take back.
    ASSERT_TRUE(game.Run("tapslot " + std::to_string(slots[0]["x"].get<int>()) + " " +
                         std::to_string(slots[0]["y"].get<int>()) +
                         "\nwait 0.4\npress NextButton\nwait 1.5"));
    s = game.State();
    // Level 10 is the furthest one open with 9 saved, so the next button goes round to level 1.
    EXPECT_EQ(s["selected"], 1);
    EXPECT_EQ(s["moves"], 0);
    EXPECT_EQ(s["hints"], 0);
    EXPECT_FALSE(s["can_undo"]);
}

// Undo pressed while a tile still turns waits for the turn, as a tap on a turning tile does: each
// press takes back one move once the board holds still, the first tap of a try included.
TEST_F(GameTest, UndoPressedWhileATileTurnsWaitsForTheTurn) {
    SaveProgress(data.Path(), 9);
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    const std::vector<std::string> shuffled = Stubs(s);
    const nlohmann::json first = s["board"]["slots"][0], second = s["board"]["slots"][1];
    const auto tap = [](const nlohmann::json& slot) {
        return "tapslot " + std::to_string(slot["x"].get<int>()) + " " + std::to_string(slot["y"].get<int>());
    };
    // The first tap of the try, and undo by key in the next frame, while it turns.
    ASSERT_TRUE(game.Run(tap(first) + "\nwait 0.02"));
    ASSERT_FALSE(Still(game.State()));
    game.Runtime().GetInput().PushKeyDown(Key::Z);
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return st["moves"] == 0 && Still(st); }, 3));
    ASSERT_TRUE(game.Run("wait 0.3"));
    s = game.State();
    EXPECT_EQ(s["moves"], 0);
    EXPECT_EQ(Stubs(s), shuffled);
    // Two taps and a queued one, then two presses of the button while they turn: two moves back.
    ASSERT_TRUE(game.Run(tap(second) + "\nwait 0.4\n" + tap(first) + "\n" + tap(first) + "\nwait 0.02"));
    ASSERT_TRUE(game.Run("press UndoButton\nwait 0.02\npress UndoButton"));
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return st["moves"] == 1 && Still(st); }, 3));
    ASSERT_TRUE(game.Run("wait 0.5"));
    s = game.State();
    EXPECT_EQ(s["moves"], 1);
    ASSERT_TRUE(game.Run("press UndoButton"));
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return st["moves"] == 0 && Still(st); }, 3));
    EXPECT_EQ(Stubs(game.State()), shuffled);
}

// The move count cannot tell which tile an undo took back: one tap settled, a second one turning
// when undo is pressed. The board must come back to the first tap's picture, the tile that turned
// first left as it was.
TEST_F(GameTest, UndoDuringATurnTakesBackThatTurnNotThePreviousTile) {
    SaveProgress(data.Path(), 9);
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    const std::vector<std::string> shuffled = Stubs(s);
    const nlohmann::json first = s["board"]["slots"][0], second = s["board"]["slots"][1];
    const auto tap = [](const nlohmann::json& slot) {
        return "tapslot " + std::to_string(slot["x"].get<int>()) + " " + std::to_string(slot["y"].get<int>());
    };
    ASSERT_TRUE(game.Run(tap(first)));
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return st["moves"] == 1 && Still(st); }, 3));
    const std::vector<std::string> afterFirst = Stubs(game.State());
    ASSERT_NE(afterFirst, shuffled) << "the first tap must show";

    for (const char* how : {"key", "button"}) {
        ASSERT_TRUE(game.Run(tap(second) + "\nwait 0.02"));
        ASSERT_FALSE(Still(game.State())) << how;
        if (std::string(how) == "key")
            game.Runtime().GetInput().PushKeyDown(Key::Z);
        else
            ASSERT_TRUE(game.Run("press UndoButton"));
        ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return Still(st); }, 3));
        ASSERT_TRUE(game.Run("wait 0.3"));
        s = game.State();
        EXPECT_EQ(s["moves"], 1) << how;
        EXPECT_EQ(Stubs(s), afterFirst) << "undo by " << how << " took back the wrong tile";
    }
}

TEST_F(GameTest, UndoIsDimmedAndDoesNothingWhereItCannotHelp) {
    SaveProgress(data.Path(), 9);
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    EXPECT_FALSE(Button(s, "UndoButton")["visible"]) << "nothing to undo";
    EXPECT_TRUE(Button(s, "HintButton")["visible"]);
    const nlohmann::json first = s["board"]["slots"][0];
    const std::string tap = "tapslot " + std::to_string(first["x"].get<int>()) + " " +
                            std::to_string(first["y"].get<int>()) + "\nwait 0.4";
    ASSERT_TRUE(game.Run(tap));
    s = game.State();
    EXPECT_TRUE(s["can_undo"]);
    EXPECT_TRUE(Button(s, "UndoButton")["visible"]);

    // Behind the options dialog.
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6"));
    s = game.State();
    ASSERT_TRUE(s["options_open"]);
    EXPECT_FALSE(s["can_undo"]);
    // Taken with the dialog already open, so any difference after the two keys comes from the
    // keys. The one tap made earlier stays the whole count of moves.
    const std::vector<std::string> before = Stubs(s);
    PressKey(game, Key::Z);
    PressKey(game, Key::H);
    s = game.State();
    EXPECT_EQ(Stubs(s), before);
    EXPECT_EQ(s["moves"], 1);
    EXPECT_EQ(s["hints"], 0);
    game.Runtime().GetInput().PushKeyDown(Key::Escape);
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return !st["options_open"].get<bool>(); }, 3));
    ASSERT_TRUE(game.Run("wait 0.5"));
    EXPECT_TRUE(game.State()["can_undo"]);

    // During a clear.
    ASSERT_TRUE(game.Run("solve"));
    // Waits for rest as well as for the clear, so that the checks below see the settled board and
    // not the solver's last turn.
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& st) { return st["cleared"].get<bool>() && Still(st); }, 5));
    s = game.State();
    EXPECT_FALSE(s["can_undo"]);
    EXPECT_FALSE(Button(s, "UndoButton")["visible"]);
    EXPECT_FALSE(Button(s, "HintButton")["visible"]);
    // The count depends on the shuffle and the solver's taps, so it is read here and compared with
    // itself after the key.
    const int moves = s["moves"].get<int>();
    PressKey(game, Key::Z);
    s = game.State();
    EXPECT_TRUE(s["cleared"]);
    EXPECT_EQ(s["moves"], moves);

    // While the next level loads.
    ASSERT_TRUE(game.Run("press NextButton\nwait 0.1"));
    s = game.State();
    // Without this the next check could pass on a level already loaded, where nothing has been
    // played and undo is off anyway.
    ASSERT_TRUE(s["loading"]);
    EXPECT_FALSE(s["can_undo"]);
}

TEST_F(GameTest, HintsAloneSolveTheTutorialLevelsAndALateLargeOne) {
    for (const int level : {1, 2, 13, 26, 51, 76, 101, 300}) {
        testing_support::TempFolder folder;
        SaveProgress(folder.Path(), level - 1);
        Game game(folder.Path());
        ASSERT_TRUE(game.StartPlaying()) << level;
        nlohmann::json s = game.State();
        ASSERT_EQ(s["selected"], level);
        const int tiles = static_cast<int>(s["board"]["slots"].size());
        int presses = 0;
        while (!s["cleared"].get<bool>() && presses <= tiles) {
            ASSERT_TRUE(game.Run("press HintButton")) << game.Errors();
            ++presses;
            ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return Still(st); }, 2)) << level;
            s = game.State();
        }
        EXPECT_TRUE(s["cleared"]) << "level " << level << " after " << presses << " hints";
        EXPECT_EQ(s["hints"], presses) << level;
        // A clear all the same, but no best and no perfect: the hints did the work.
        EXPECT_EQ(s["saved"], level);
        EXPECT_TRUE(s["best"].is_null()) << level;
        const std::string line = MovesLine();
        EXPECT_EQ(line.find("best"), std::string::npos) << line;
        EXPECT_EQ(line.find("perfect"), std::string::npos) << line;
        // Each hint sets one tile right by its fewest turns: the turns add up to par.
        EXPECT_EQ(s["moves"], s["par"]) << level;
        EXPECT_LE(presses, s["par"].get<int>()) << level;
    }
}

TEST_F(GameTest, TheBestClearAndPerfectSurviveARestart) {
    {
        Game game(data.Path());
        ASSERT_TRUE(game.StartPlaying());
        nlohmann::json s = game.State();
        EXPECT_TRUE(s["best"].is_null());
        const int par = s["par"].get<int>();
        // While playing, what to aim at beside the moves: par, and no best before there is one.
        EXPECT_EQ(MovesLine(), "0 moves · par " + std::to_string(par));
        ASSERT_TRUE(game.Run("solve"));
        ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) { return st["cleared"].get<bool>(); }, 5));
        s = game.State();
        EXPECT_EQ(s["moves"], par) << "the solver's taps are the fewest";
        EXPECT_EQ(s["best"], par);
    }
    std::ifstream in(data / "prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in);
    EXPECT_EQ(prefs["PERFECT_CL_1"], 1);
    Game again(data.Path());
    ASSERT_TRUE(again.StartPlaying());
    ASSERT_EQ(again.State()["selected"], 2);
    EXPECT_TRUE(again.State()["best"].is_null());
    ASSERT_TRUE(again.Run("press PrevButton\nwait 1.5"));
    nlohmann::json s = again.State();
    ASSERT_EQ(s["selected"], 1);
    EXPECT_EQ(s["best"], prefs["BEST_MOVES_CL_1"]);
    EXPECT_GT(s["best"].get<int>(), 0);
    EXPECT_EQ(MovesLine(), "0 moves · par " + s["par"].dump() + " · best " + s["best"].dump());
    ASSERT_TRUE(again.Run("press NextButton\nwait 1.5"));
    ASSERT_EQ(again.State()["selected"], 2);
    EXPECT_EQ(MovesLine(), "0 moves · par " + again.State()["par"].dump()) << "level 2 has no best yet";
}

} // namespace
