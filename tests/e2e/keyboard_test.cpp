// The desktop keys through the runtime's input, as the backend pushes them: the cursor and its tap
// go through the board's own press path, the other keys through the buttons' hit test, and no key
// reaches past a dialog or a message box.
#include <fstream>

#include "engine/input/Input.h"
#include "game/screens/KeyboardControls.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Button;
using e2e::Game;
using e2e::GameTest;
using engine::Key;

void PressKey(Game& game, Key key, double wait = 0.6) {
    game.Runtime().GetInput().PushKeyDown(key);
    ASSERT_TRUE(game.Run("wait " + std::to_string(wait)));
}

Brisvan::KeyboardControls* Controls(Game& game) {
    auto all = game.Runtime().FindObjectsOfType<Brisvan::KeyboardControls>();
    return all.empty() ? nullptr : all.front();
}

// The slot's four straight connections, as a turn changes them.
std::string Shape(const nlohmann::json& slot) {
    std::string out;
    for (const char* k : {"cu", "cr", "cd", "cl", "cul", "cur", "cdr", "cdl"})
        out += slot[k].get<bool>() ? '1' : '0';
    return out;
}

const nlohmann::json* SlotAt(const nlohmann::json& state, int x, int y) {
    for (const auto& s : state["board"]["slots"])
        if (s["x"] == x && s["y"] == y) return &s;
    return nullptr;
}

TEST(KeyInput, EachKeyChangesOnceAFrameAndRepeatsWaitInOrder) {
    engine::Input input;
    input.PushKeyDown(Key::Space);
    input.PushKeyDown(Key::N);
    input.PushKeyDown(Key::Space); // a repeat: it and all behind it wait for the next frame
    input.PushKeyDown(Key::Left);
    EXPECT_TRUE(input.HasPending());
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::N));
    EXPECT_FALSE(input.GetKeyDown(Key::Left)); // behind the repeat, in order
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_FALSE(input.GetKeyDown(Key::N));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.HasPending());
}

// On the desktop's mouse and in touch mode, where the tap is a finger.
class KeyboardTapTest : public GameTest, public testing::WithParamInterface<bool> {};

TEST_P(KeyboardTapTest, ArrowsMoveTheCursorAndSpaceOrEnterTurnsTheTileUnderIt) {
    e2e::GameOptions options;
    options.mobile = GetParam();
    Game game(data.Path(), options);
    ASSERT_TRUE(game.StartPlaying());
    Brisvan::KeyboardControls* keys = Controls(game);
    ASSERT_NE(keys, nullptr);
    nlohmann::json s = game.State();
    const int h = s["board"]["h"], v = s["board"]["v"];
    const std::string before = s["board"].dump();

    PressKey(game, Key::Space); // no cursor yet: nothing turns
    EXPECT_EQ(game.State()["board"].dump(), before);
    EXPECT_FALSE(keys->CursorShown());

    PressKey(game, Key::Left, 0.1); // the first arrow only shows the cursor, in the middle
    ASSERT_TRUE(keys->CursorShown());
    EXPECT_EQ(keys->Cursor().x, h / 2);
    EXPECT_EQ(keys->Cursor().y, v / 2);
    for (int i = 0; i < h + 2; ++i)
        PressKey(game, Key::Left, 0.05); // held at the edge
    for (int i = 0; i < v + 2; ++i)
        PressKey(game, Key::Up, 0.05);
    EXPECT_EQ(keys->Cursor().x, 0);
    EXPECT_EQ(keys->Cursor().y, v - 1);

    // Walk to a tile that a turn visibly changes, then turn it with each key.
    s = game.State();
    const nlohmann::json* target = nullptr;
    for (const auto& slot : s["board"]["slots"]) {
        std::string shape = Shape(slot);
        if (!slot["s"].get<bool>() && slot["t"] != 4 && shape != "00000000" && shape != "11111111") {
            target = &slot;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    const int tx = (*target)["x"], ty = (*target)["y"];
    for (int i = 0; i < tx; ++i)
        PressKey(game, Key::Right, 0.05);
    for (int i = 0; i < v - 1 - ty; ++i)
        PressKey(game, Key::Down, 0.05);
    ASSERT_EQ(keys->Cursor().x, tx);
    ASSERT_EQ(keys->Cursor().y, ty);
    for (Key turn : {Key::Space, Key::Enter}) {
        const std::string was = Shape(*SlotAt(game.State(), tx, ty));
        PressKey(game, turn);
        nlohmann::json now = game.State();
        if (now["cleared"].get<bool>()) break; // the turn solved it: it did turn
        EXPECT_NE(Shape(*SlotAt(now, tx, ty)), was);
    }
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, KeyboardTapTest, testing::Bool());

TEST_F(GameTest, NextAndPreviousKeysPressTheButtons) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 4})";
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    EXPECT_EQ(game.State()["selected"], 5);
    PressKey(game, Key::N, 1);
    EXPECT_EQ(game.State()["selected"], 1);
    PressKey(game, Key::P, 1);
    EXPECT_EQ(game.State()["selected"], 5);
    PressKey(game, Key::P, 1);
    EXPECT_EQ(game.State()["selected"], 4);
}

TEST_F(GameTest, EscapeAndRetryGoThroughTheOptionsDialogAndStopAtItsBoxes) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 4})";
    Game game(data.Path());
    ASSERT_TRUE(game.Run("wait 3.5"));
    PressKey(game, Key::Escape); // the title's options
    EXPECT_TRUE(game.State()["options_open"]);
    PressKey(game, Key::Escape);
    EXPECT_FALSE(game.State()["options_open"]);

    ASSERT_TRUE(game.Run("press StartButton\nwait 1"));
    PressKey(game, Key::R); // no dialog: no retry
    EXPECT_TRUE(game.State()["message"].is_null());
    PressKey(game, Key::Escape);
    ASSERT_TRUE(game.State()["options_open"]);
    PressKey(game, Key::N, 1); // the dialog covers the next button
    EXPECT_EQ(game.State()["selected"], 5);
    PressKey(game, Key::R);
    nlohmann::json s = game.State();
    ASSERT_FALSE(s["message"].is_null());
    EXPECT_EQ(s["message"]["type"], "Double");
    PressKey(game, Key::Escape); // the box is over the dialog: Esc leaves both
    s = game.State();
    EXPECT_TRUE(s["options_open"]);
    EXPECT_FALSE(s["message"].is_null());
    ASSERT_TRUE(game.Run("press Button1\nwait 2"));
    s = game.State();
    EXPECT_FALSE(s["options_open"]);
    EXPECT_EQ(s["selected"], 5);
}

} // namespace
