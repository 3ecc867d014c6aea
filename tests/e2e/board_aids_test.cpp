// The board's aids as a player meets them: on the tutorial of tiles that never turn such a tile
// says no to a tap and quick taps on a turning tile are all kept; on a board of several shapes a
// shape closes and opens again as its tiles turn, and the state counts the closed ones.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/board/Rotation.h"
#include "game/screens/PlayController.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Game;
using e2e::GameTest;

Brisvan::SlotFlags FlagsOf(const nlohmann::json& slot) {
    Brisvan::SlotFlags f;
    f.cu = slot["cu"], f.cd = slot["cd"], f.cl = slot["cl"], f.cr = slot["cr"];
    f.cul = slot["cul"], f.cur = slot["cur"], f.cdl = slot["cdl"], f.cdr = slot["cdr"];
    return f;
}

nlohmann::json SlotAt(const nlohmann::json& state, int x, int y) {
    for (const auto& slot : state["board"]["slots"])
        if (slot["x"] == x && slot["y"] == y) return slot;
    return nullptr;
}

std::string TapSlot(const nlohmann::json& slot) {
    return "tapslot " + std::to_string(slot["x"].get<int>()) + " " + std::to_string(slot["y"].get<int>()) +
           "\n";
}

TEST_F(GameTest, OnTilesThatNeverTurnATapSaysNoAndQuickTapsElsewhereAreAllKept) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 50})";
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    ASSERT_EQ(s["selected"], 51);
    ASSERT_TRUE(s["closed"].is_number_integer());
    EXPECT_LT(s["closed"].get<int>(), s["board"]["shapes"].get<int>());

    nlohmann::json fixed, loose;
    for (const auto& slot : s["board"]["slots"]) {
        EXPECT_EQ(slot["fixed"], slot["s"] == true || slot["t"] == 4) << slot.dump();
        if (slot["fixed"] == true && fixed.is_null()) fixed = slot;
        if (slot["fixed"] == false && loose.is_null()) loose = slot;
    }
    ASSERT_FALSE(fixed.is_null() || loose.is_null()) << "the tutorial holds both kinds";

    const int cancels = game.Backend().Audio().PlayCount("Cancel");
    const int rotates = game.Backend().Audio().PlayCount("Rotate");
    ASSERT_TRUE(game.Run(TapSlot(fixed) + "wait 0.3"));
    s = game.State();
    EXPECT_EQ(FlagsOf(SlotAt(s, fixed["x"], fixed["y"])), FlagsOf(fixed));
    EXPECT_EQ(game.Backend().Audio().PlayCount("Cancel"), cancels + 1);
    EXPECT_EQ(game.Backend().Audio().PlayCount("Rotate"), rotates);

    // Three taps in six frames: the tile turns three times, each with its sound.
    ASSERT_TRUE(game.Run(TapSlot(loose) + TapSlot(loose) + TapSlot(loose)));
    const int x = loose["x"], y = loose["y"];
    ASSERT_TRUE(
        game.WaitFor([&](const nlohmann::json& now) { return SlotAt(now, x, y)["moving"] == false; }, 2));
    EXPECT_EQ(FlagsOf(SlotAt(game.State(), x, y)), Brisvan::RotateFlags(FlagsOf(loose), 3));
    EXPECT_EQ(game.Backend().Audio().PlayCount("Rotate"), rotates + 3);

    ASSERT_TRUE(game.Run("solve"));
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& now) { return now["cleared"] == true; }, 5));
    s = game.State();
    EXPECT_EQ(s["closed"], s["board"]["shapes"]);
}

Brisvan::SlotFlags SolvedFlags(const nlohmann::json& document, int x, int y) {
    for (const auto& slot : document["sl"])
        if (slot.value("x", 0) == x && slot.value("y", 0) == y) {
            Brisvan::SlotFlags f;
            f.cu = slot.value("cu", false), f.cd = slot.value("cd", false);
            f.cl = slot.value("cl", false), f.cr = slot.value("cr", false);
            f.cul = slot.value("cul", false), f.cur = slot.value("cur", false);
            f.cdl = slot.value("cdl", false), f.cdr = slot.value("cdr", false);
            return f;
        }
    return {};
}

// The goal count of level 1 (one shape) and of level 15 (two, with three lines meeting at a corner
// on the way): its total is the level's `s` from the opening to the clear, and it reads the total
// only at the clear, on screen as in the state, as every tile is turned home one tap at a time.
TEST_F(GameTest, TheGoalCountIsTheLevelsShapesAndReadsAllOnlyAtTheClear) {
    for (const int level : {1, 15}) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::TempFolder folder;
        std::filesystem::create_directories(folder.Path());
        std::ofstream(folder / "prefs.json") << "{\"SAVED_LEVEL_CL\": " << level - 1 << "}";
        const nlohmann::json document =
            nlohmann::json::parse(std::ifstream(std::filesystem::path(BRISVAN_SOURCE_DIR) /
                                                "LevelData/Classic" / (std::to_string(level) + ".json")));
        const int shapes = document["s"];
        Game game(folder.Path());
        ASSERT_TRUE(game.StartPlaying());
        const auto expectCount = [&](const nlohmann::json& now) {
            EXPECT_EQ(now["goal"], shapes);
            const int closed = now["closed"];
            if (now["cleared"] == true)
                EXPECT_EQ(closed, shapes);
            else
                EXPECT_LT(closed, shapes);
            const Brisvan::PlayController* play = Brisvan::PlayController::Instance();
            ASSERT_TRUE(play && play->GoalCountText.Get());
            EXPECT_EQ(play->GoalCountText.Get()->text,
                      std::to_string(closed) + " / " + std::to_string(shapes));
        };
        nlohmann::json s = game.State();
        ASSERT_EQ(s["selected"], level);
        expectCount(s);
        EXPECT_EQ(s["closed"], 0) << "the shuffle leaves no shape of the solution closed here";
        for (const auto& slot : s["board"]["slots"]) {
            if (slot["fixed"] == true) continue;
            const int x = slot["x"], y = slot["y"];
            for (int q = 0; q < 4 && FlagsOf(SlotAt(game.State(), x, y)) != SolvedFlags(document, x, y);
                 ++q) {
                ASSERT_TRUE(game.Run("tapslot " + std::to_string(x) + " " + std::to_string(y)));
                ASSERT_TRUE(game.WaitFor(
                    [&](const nlohmann::json& now) { return SlotAt(now, x, y)["moving"] == false; }, 2));
                ASSERT_TRUE(game.Run("wait 0.05")); // the count follows on the next frame
                expectCount(game.State());
            }
        }
        s = game.State();
        EXPECT_TRUE(s["cleared"]);
        expectCount(s);
    }
}

// The tutorial of tiles that never turn, as a turned level (`r` 1 and 3): a tap on a fixed tile and
// on an obstacle shakes each where it is shown, and it stays there.
TEST_F(GameTest, OnATurnedBoardATileThatNeverTurnsStaysWhereItIsShown) {
    for (const int turns : {1, 3}) {
        SCOPED_TRACE("r " + std::to_string(turns));
        testing_support::TempFolder resources, folder;
        for (const char* part : {"LevelData", "Localization", "Settings"})
            std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / part, resources / part,
                                  std::filesystem::copy_options::recursive);
        const std::filesystem::path level = resources / "LevelData/Classic/51.json";
        nlohmann::json document = nlohmann::json::parse(std::ifstream(level));
        document["r"] = turns;
        std::ofstream(level, std::ios::trunc) << document.dump();
        std::filesystem::create_directories(folder.Path());
        std::ofstream(folder / "prefs.json") << R"({"SAVED_LEVEL_CL": 50})";
        Game game(folder.Path(), {resources.Path()});
        ASSERT_TRUE(game.StartPlaying());
        const nlohmann::json s = game.State();
        std::vector<nlohmann::json> still;
        for (const auto& slot : s["board"]["slots"])
            if (slot["fixed"] == true && (still.empty() || still.back()["t"] != slot["t"]))
                still.push_back(slot);
        ASSERT_GE(still.size(), 2u) << "a fixed tile and an obstacle";
        for (const nlohmann::json& slot : still) {
            const int x = slot["x"], y = slot["y"];
            const int cancels = game.Backend().Audio().PlayCount("Cancel");
            ASSERT_TRUE(game.Run(TapSlot(slot)));
            ASSERT_EQ(game.Backend().Audio().PlayCount("Cancel"), cancels + 1);
            const auto inPlace = [&](const nlohmann::json& now) {
                const nlohmann::json at = SlotAt(now, x, y);
                return at["px"] == slot["px"] && at["py"] == slot["py"];
            };
            EXPECT_TRUE(game.WaitFor(inPlace, 1)) << SlotAt(game.State(), x, y).dump();
            ASSERT_TRUE(game.Run("wait 0.5"));
            EXPECT_TRUE(inPlace(game.State())) << SlotAt(game.State(), x, y).dump();
        }
    }
}

// A board of more than one shape; its document holds the solved layout.
TEST_F(GameTest, AShapeClosesAndOpensAgainWithOneTapEachWay) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 44})";
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    ASSERT_EQ(s["selected"], 45);
    const nlohmann::json solved = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(BRISVAN_SOURCE_DIR) / "LevelData/Classic/45.json"));
    const auto solvedAt = [&](int x, int y) {
        for (const auto& slot : solved["sl"])
            if (slot.value("x", 0) == x && slot.value("y", 0) == y)
                return FlagsOf(nlohmann::json{{"cu", slot.value("cu", false)},
                                              {"cd", slot.value("cd", false)},
                                              {"cl", slot.value("cl", false)},
                                              {"cr", slot.value("cr", false)},
                                              {"cul", slot.value("cul", false)},
                                              {"cur", slot.value("cur", false)},
                                              {"cdl", slot.value("cdl", false)},
                                              {"cdr", slot.value("cdr", false)}});
        return Brisvan::SlotFlags{};
    };
    const auto tapAndSettle = [&](int x, int y) {
        EXPECT_TRUE(game.Run("tapslot " + std::to_string(x) + " " + std::to_string(y)));
        return game.WaitFor([&](const nlohmann::json& now) { return SlotAt(now, x, y)["moving"] == false; },
                            2);
    };

    // Every tile home but the last that turns: the shapes without that one close.
    nlohmann::json last;
    for (const auto& slot : s["board"]["slots"])
        if (slot["fixed"] == false) last = slot;
    ASSERT_FALSE(last.is_null());
    for (const auto& slot : s["board"]["slots"]) {
        if (slot["fixed"] == true || (slot["x"] == last["x"] && slot["y"] == last["y"])) continue;
        const int x = slot["x"], y = slot["y"];
        for (int q = 0; q < 4 && FlagsOf(SlotAt(game.State(), x, y)) != solvedAt(x, y); ++q)
            ASSERT_TRUE(tapAndSettle(x, y));
    }
    s = game.State();
    ASSERT_FALSE(s["cleared"]);
    const int closed = s["closed"];
    ASSERT_GE(closed, 1);

    // A tile of a closed shape: one tap opens its shape, the rest of the way round closes it again.
    // (A tile of the open shape changes no count: round it goes, and the next one is tried.)
    bool opened = false;
    for (const auto& slot : s["board"]["slots"]) {
        if (slot["fixed"] == true || (slot["x"] == last["x"] && slot["y"] == last["y"])) continue;
        ASSERT_TRUE(tapAndSettle(slot["x"], slot["y"]));
        opened = game.State()["closed"].get<int>() < closed;
        for (int q = 0; q < 3; ++q)
            ASSERT_TRUE(tapAndSettle(slot["x"], slot["y"]));
        EXPECT_EQ(game.State()["closed"], closed);
        if (opened) break;
    }
    EXPECT_TRUE(opened);
}

} // namespace
