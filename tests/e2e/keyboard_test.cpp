// The desktop keys through the runtime's input, as the backend pushes them: the cursor and its tap
// go through the board's own press path, the other keys through the buttons' hit test, and no key
// reaches past a dialog or a message box.
#include <cmath>
#include <fstream>

#include "content/ui/LeaderboardPanel.h"
#include "engine/input/Input.h"
#include "game/board/BoardBase.h"
#include "game/board/SlotBase.h"
#include "game/screens/KeyboardControls.h"
#include "game/screens/PlayController.h"
#include "tests/e2e/GameFixture.h"
#include "utility/save/SaveData.h"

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
    PressKey(game, Key::Escape); // the box's way out: the box goes, the dialog under it stays
    s = game.State();
    EXPECT_TRUE(s["options_open"]);
    EXPECT_TRUE(s["message"].is_null());
    EXPECT_FALSE(s["loading"]);
    PressKey(game, Key::R);
    ASSERT_FALSE(game.State()["message"].is_null());
    PressKey(game, Key::Enter); // the box's confirm: the level starts again
    EXPECT_TRUE(game.State()["loading"]);
    ASSERT_TRUE(game.Run("wait 2"));
    s = game.State();
    EXPECT_TRUE(s["message"].is_null());
    EXPECT_FALSE(s["options_open"]);
    EXPECT_FALSE(s["loading"]);
    EXPECT_EQ(s["selected"], 5);
}

// Waits until the card with this button has popped in and holds still, or until it is gone.
bool CardShown(Game& game, const std::string& button, bool shown) {
    nlohmann::json last;
    return game.WaitFor(
        [&](const nlohmann::json& s) {
            const nlohmann::json now = Button(s, button);
            const bool still = now == last;
            last = now;
            return now["visible"] == shown && still;
        },
        3);
}

bool LeaderboardOpen(Game& game) {
    for (auto* panel : game.Runtime().FindObjectsOfType<Brisvan::LeaderboardPanel>())
        if (!panel->IsClosing()) return true;
    return false;
}

TEST_F(GameTest, EscapeClosesEachCardAndEnterPressesItsMainButton) {
    using namespace std::chrono;
    Game game(data.Path(), {.today = Brisvan::Date{year{2025}, month{3}, day{10}}});
    ASSERT_TRUE(game.StartPlaying("DailyButton"));
    // The calendar: Esc closes it, and so does Enter, its one button; no day is played.
    for (Key key : {Key::Escape, Key::Enter}) {
        ASSERT_TRUE(game.Run("press CalendarButton"));
        ASSERT_TRUE(CardShown(game, "CalendarCloseButton", true));
        PressKey(game, key);
        EXPECT_TRUE(CardShown(game, "CalendarCloseButton", false)) << static_cast<int>(key);
        EXPECT_TRUE(Button(game.State(), "CalendarButton")["visible"]);
        EXPECT_FALSE(game.State()["loading"]);
    }
    // The result card: Enter shares (its main button) and keeps it up; Esc closes it.
    ASSERT_TRUE(game.Run("solve"));
    ASSERT_TRUE(CardShown(game, "ResultShareButton", true));
    PressKey(game, Key::Enter);
    EXPECT_EQ(game.Backend().Platform().SharedTexts().size(), 1u);
    EXPECT_TRUE(Button(game.State(), "ResultShareButton")["visible"]);
    PressKey(game, Key::Escape);
    EXPECT_TRUE(CardShown(game, "ResultShareButton", false));
    EXPECT_FALSE(game.State()["options_open"]) << "Esc went to the card, not on to the options";
    // With the card gone, Enter on the cleared daily presses the share in the next button's place.
    PressKey(game, Key::Enter);
    EXPECT_EQ(game.Backend().Platform().SharedTexts().size(), 2u);

    // The leaderboard over the options: Esc closes it and leaves the dialog; Enter closes it too.
    for (Key key : {Key::Escape, Key::Enter}) {
        if (!game.State()["options_open"].get<bool>()) PressKey(game, Key::Escape);
        ASSERT_TRUE(game.State()["options_open"]);
        ASSERT_TRUE(game.Run("press LeaderboardButton\nwait 0.5"));
        ASSERT_TRUE(LeaderboardOpen(game));
        PressKey(game, key);
        EXPECT_FALSE(LeaderboardOpen(game)) << static_cast<int>(key);
        EXPECT_TRUE(game.State()["options_open"]);
    }
}

TEST_F(GameTest, EnterOnAClearedBoardPressesTheNextButton) {
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    PressKey(game, Key::Left, 0.1); // the cursor shown: Enter would turn a tile in play
    ASSERT_TRUE(game.Run("solve"));
    ASSERT_TRUE(game.WaitFor(
        [](const nlohmann::json& s) { return Button(s, "ClearNextButton")["visible"] == true; }));
    PressKey(game, Key::Enter, 0.1);
    EXPECT_TRUE(game.State()["loading"]);
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& s) { return s["selected"] == 2 && s["loading"] == false; }));
}

// After a retry (or a next, or a previous) the new board is in view while the cover lifts; a
// turn key pressed then turns the tile under the cursor once the board is there.
TEST_F(GameTest, ATurnKeyPressedAsTheRetriedBoardComesInTurnsTheTileUnderTheCursor) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 4})";
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    PressKey(game, Key::Up, 0.1);
    Brisvan::KeyboardControls* keys = Controls(game);
    ASSERT_TRUE(keys && keys->CursorShown());
    ASSERT_NE(SlotAt(game.State(), keys->Cursor().x, keys->Cursor().y), nullptr);
    PressKey(game, Key::Escape);
    PressKey(game, Key::R);
    PressKey(game, Key::Enter, 0.1);
    ASSERT_TRUE(game.WaitFor(
        [](const nlohmann::json& s) { return s["loading"] == true && s["board"].is_object(); }, 3));
    PressKey(game, Key::Space, 0.05);
    ASSERT_TRUE(game.State()["loading"]) << "pressed while the board came in";
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& s) { return s["loading"] == false && s["moves"] == 1; }, 3))
        << game.State()["moves"];
}

// A full 3 x 3 board turned a quarter, one with two tiles and holes, and a broken one.
class KeyboardBoardsTest : public GameTest {
protected:
    KeyboardBoardsTest() {
        for (const char* folder : {"LevelData", "Localization", "Settings"})
            std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / folder, resources / folder,
                                  std::filesystem::copy_options::recursive);
        std::string full = R"({"h":3,"v":3,"r":1,"sl":[)";
        for (int i = 0; i < 9; ++i)
            full += std::string(i ? "," : "") + R"({"x":)" + std::to_string(i % 3) + R"(,"y":)" +
                    std::to_string(i / 3) + R"(,"t":3,"cu":true})";
        std::ofstream(resources / "LevelData/Classic/1.json", std::ios::trunc) << full << "]}";
        std::ofstream(resources / "LevelData/Classic/2.json", std::ios::trunc)
            << R"({"h":3,"v":3,"sl":[{"x":0,"y":0,"t":3,"cu":true},{"x":2,"y":1,"t":3,"cu":true}]})";
        std::ofstream(resources / "LevelData/Classic/3.json", std::ios::trunc)
            << R"({"h":-2147483648,"v":3})";
        std::filesystem::create_directories(data.Path());
        std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 2})";
    }
    testing_support::TempFolder resources;
};

engine::Vec2 CursorPoint(Game& game, const Brisvan::KeyboardControls& keys) {
    const nlohmann::json state = game.State();
    const nlohmann::json* slot = SlotAt(state, keys.Cursor().x, keys.Cursor().y);
    return slot ? engine::Vec2{(*slot)["px"].get<float>(), (*slot)["py"].get<float>()} : engine::Vec2{-1, -1};
}

TEST_F(KeyboardBoardsTest, TheCursorFollowsTheTilesOnATurnedBoardAndLandsOnATileOfTheNext) {
    Game game(data.Path(), {resources.Path()});
    ASSERT_TRUE(game.Run("wait 3.5\npress StartButton\nwait 1"));
    // Level 3 cannot load: its one-button box closes with Esc.
    nlohmann::json s = game.State();
    ASSERT_FALSE(s["message"].is_null());
    EXPECT_EQ(s["message"]["type"], "Single");
    PressKey(game, Key::Escape);
    ASSERT_TRUE(game.State()["message"].is_null());

    // On a board with holes the cursor first shows on the tile nearest the middle.
    PressKey(game, Key::P, 1);
    ASSERT_EQ(game.State()["selected"], 2);
    Brisvan::KeyboardControls* keys = Controls(game);
    ASSERT_NE(keys, nullptr);
    PressKey(game, Key::Up, 0.1);
    EXPECT_EQ(keys->Cursor(), (Brisvan::GridPoint{2, 1}));

    // The turned board: each arrow moves the cursor to the tile drawn that way on screen.
    PressKey(game, Key::P, 1);
    ASSERT_EQ(game.State()["selected"], 1);
    ASSERT_EQ(keys->Cursor(), (Brisvan::GridPoint{2, 1})); // a tile here too: it stays
    const struct {
        Key key;
        float dx, dy; // the way the cursor's tile moves on screen, in reference pixels' signs
    } moves[] = {{Key::Up, 0, -1}, {Key::Right, 1, 0}, {Key::Down, 0, 1}, {Key::Left, -1, 0},
                 {Key::Up, 0, -1}, {Key::Up, 0, -1},   {Key::Right, 1, 0}};
    for (const auto& m : moves) {
        const engine::Vec2 was = CursorPoint(game, *keys);
        PressKey(game, m.key, 0.1);
        const engine::Vec2 now = CursorPoint(game, *keys);
        const float moved = std::hypot(now.x - was.x, now.y - was.y);
        EXPECT_GT(moved, 50.0f) << "the cursor moved a tile";
        EXPECT_NEAR((now.x - was.x) * m.dx + (now.y - was.y) * m.dy, moved, 1.0f) << "the way the key points";
        // The outline is drawn on that tile.
        auto cursors = game.Runtime().FindObjectsOfType<engine::SpriteRenderer>();
        const engine::Object* outline = nullptr;
        for (auto* c : cursors)
            if (c->GetObject().Name() == "KeyboardCursor") outline = &c->GetObject();
        ASSERT_NE(outline, nullptr);
        const Brisvan::SlotBase* tile =
            Brisvan::PlayController::Instance()->CurrentBoard->GetSlot(keys->Cursor());
        ASSERT_NE(tile, nullptr);
        EXPECT_NEAR(outline->transform.Position().x, tile->GetTransform().Position().x, 1e-4);
        EXPECT_NEAR(outline->transform.Position().y, tile->GetTransform().Position().y, 1e-4);
    }
    ASSERT_EQ(keys->Cursor(), (Brisvan::GridPoint{0, 2}));
    // Space turns the tile under the cursor and no other.
    s = game.State();
    PressKey(game, Key::Space);
    const nlohmann::json after = game.State();
    for (const auto& slot : s["board"]["slots"]) {
        const bool underCursor = slot["x"] == keys->Cursor().x && slot["y"] == keys->Cursor().y;
        EXPECT_EQ(Shape(*SlotAt(after, slot["x"], slot["y"])) != Shape(slot), underCursor) << slot.dump();
    }

    // Next: (0, 2) is a hole on level 2, and the cursor goes to its nearest tile, (0, 0).
    PressKey(game, Key::N, 1);
    ASSERT_EQ(game.State()["selected"], 2);
    EXPECT_EQ(keys->Cursor(), (Brisvan::GridPoint{0, 0}));
}

} // namespace
