// The board's aids as a player meets them on the tutorial of tiles that never turn: such a tile
// says no to a tap, quick taps on a turning tile are all kept, and the state counts closed shapes.
#include <fstream>

#include "game/board/Rotation.h"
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
    return "tapslot " + std::to_string(slot["x"].get<int>()) + " " + std::to_string(slot["y"].get<int>()) + "\n";
}

TEST_F(GameTest, OnTilesThatNeverTurnATapSaysNoAndQuickTapsElsewhereAreAllKept) {
    std::filesystem::create_directories(data.Path());
    std::ofstream(data / "prefs.json") << R"({"SAVED_LEVEL_CL": 110})";
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    ASSERT_EQ(s["selected"], 111);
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
    ASSERT_TRUE(game.WaitFor([&](const nlohmann::json& now) { return SlotAt(now, x, y)["moving"] == false; }, 2));
    EXPECT_EQ(FlagsOf(SlotAt(game.State(), x, y)), Brisvan::RotateFlags(FlagsOf(loose), 3));
    EXPECT_EQ(game.Backend().Audio().PlayCount("Rotate"), rotates + 3);

    ASSERT_TRUE(game.Run("solve"));
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& now) { return now["cleared"] == true; }, 5));
    s = game.State();
    EXPECT_EQ(s["closed"], s["board"]["shapes"]);
}

} // namespace
