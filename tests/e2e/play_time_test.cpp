// The time a try takes as the game counts it: the try's own seconds (the daily's result) leave out
// the time a dialog is open over the board, and the record's time played takes a long absence (a
// desktop asleep with the board up) as a minute at most.
#include "game/screens/PlayController.h"
#include "tests/e2e/GameFixture.h"
#include "utility/save/SaveData.h"

namespace {

using e2e::Game;
using e2e::GameTest;

double PlaySeconds() {
    const Brisvan::PlayController* play = Brisvan::PlayController::Instance();
    return play ? play->PlaySeconds : -1;
}

TEST_F(GameTest, ATrysSecondsLeaveOutTheTimeTheOptionsAreOpen) {
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    const double start = PlaySeconds();
    ASSERT_TRUE(game.Run("wait 2"));
    EXPECT_NEAR(PlaySeconds() - start, 2, 0.1) << "time in play counts";

    const double beforeDialog = PlaySeconds();
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6"));
    ASSERT_TRUE(game.State()["options_open"]);
    ASSERT_TRUE(game.Run("wait 30\npress CloseButton"));
    ASSERT_TRUE(game.WaitFor([](const nlohmann::json& s) { return !s["options_open"].get<bool>(); }, 2));
    EXPECT_LT(PlaySeconds() - beforeDialog, 2) << "the dialog's half minute was counted";
}

TEST_F(GameTest, ALongSleepWithTheBoardUpAddsAMinuteAtMostToTheTimePlayed) {
    using namespace Orvik::Save;
    Game game(data.Path());
    ASSERT_TRUE(game.StartPlaying());
    ASSERT_TRUE(game.Run("press NextButton\nwait 1")); // what the start took is written
    const int before = SaveData::GetInt(kTimePlayed, 0);
    game.Runtime().AddIdleTime(3 * 3600.0); // as the loop hands over a night asleep
    ASSERT_TRUE(game.Run("wait 1\npress NextButton\nwait 1"));
    const int added = SaveData::GetInt(kTimePlayed, 0) - before;
    EXPECT_GE(added, 60) << "the minute itself counts";
    EXPECT_LE(added, 60 + 3) << "hours away taken as play";
}

} // namespace
