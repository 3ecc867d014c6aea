// The level manager's members answering in the daily and the endless run: what a level number
// means in each, what a clear stores (and only there), the calendar's bounds, damaged stored
// values read as none with one line each, and a run that restarts on the same next board.
#include <algorithm>

#include "content/board/BoardTemplates.h"
#include "content/ui/MessageBoxTemplates.h"
#include "game/board/BoardBase.h"
#include "game/levels/GameManager.h"
#include "game/levels/GameServiceManager.h"
#include "game/levels/LevelManager.h"
#include "game/ui/MessageController.h"
#include "game/ui/MessageDialog.h"
#include "tests/support/FakeGameServices.h"
#include "tests/support/HeadlessFixture.h"
#include "utility/save/SaveData.h"

namespace {

using namespace std::chrono;
using Brisvan::GameMode;
using Orvik::Save::SaveData;

constexpr Brisvan::Date kToday{year{2025}, month{3}, day{10}};

class ModeLevelsTest : public testing_support::HeadlessFixture {
protected:
    ModeLevelsTest() {
        rt.GetServices().SetGameServices(&services);
        rt.CreateObject("GameServiceManager")->AddComponent<Brisvan::GameServiceManager>();
        game = rt.CreateObject("GameManager")->AddComponent<Brisvan::GameManager>();
        game->today = [this] { return today; };
        levels = NewLevels();
        Brisvan::BuildMessageController(rt)->Init();
    }
    ~ModeLevelsTest() override { rt.GetServices().SetGameServices(nullptr); }

    Brisvan::LevelManager* NewLevels() {
        auto* l = rt.CreateObject("LevelManager")->AddComponent<Brisvan::LevelManager>();
        l->classicBoardTemplate = std::make_shared<engine::Template>(Brisvan::MakeBoardTemplate());
        l->classicSlotTemplate = std::make_shared<engine::Template>(Brisvan::MakeSlotTemplate());
        return l;
    }
    int Lines(std::string_view fragment) const {
        const auto lines = log.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    std::string ShownMessage() const {
        Brisvan::MessageController* m = Brisvan::MessageController::Instance();
        return m && m->CurrentMessage && m->CurrentMessage->comment ? m->CurrentMessage->comment->text : "";
    }

    testing_support::FakeGameServices services;
    Brisvan::Today today{kToday, kToday};
    Brisvan::GameManager* game = nullptr;
    Brisvan::LevelManager* levels = nullptr;
};

TEST_F(ModeLevelsTest, TheDailysLevelIsADayOfTheCalendarAndOnlyTodaysClearCounts) {
    game->SelectedMode = GameMode::Daily;
    EXPECT_EQ(levels->SelectedLevel(), 20250310);
    EXPECT_EQ(levels->LevelCount(), 30);
    EXPECT_TRUE(levels->IsLastLevel());
    // The calendar's days only: not tomorrow, not before its first day, no number that is no day.
    for (const int refused : {20250311, 20250208, 12})
        levels->SetSelectedLevel(refused);
    EXPECT_EQ(levels->SelectedLevel(), 20250310);
    levels->SetSelectedLevel(20250209); // the first day it shows
    EXPECT_EQ(levels->SelectedLevel(), 20250209);
    EXPECT_FALSE(levels->IsLastLevel());

    levels->SetSavedLevel(20250209); // a past day cleared: marked, and no streak
    EXPECT_TRUE(levels->Daily.IsCleared({year{2025}, month{2}, day{9}}));
    EXPECT_EQ(levels->SavedLevel(), 0);
    levels->SetSavedLevel(20250310);
    EXPECT_EQ(levels->SavedLevel(), 1);
    EXPECT_EQ(SaveData::GetString(Orvik::Save::kDailyLastCleared, ""), "2025-03-10");
    EXPECT_EQ(Brisvan::BestDailyStreak(), 1);
    // The board counts, not the player's own calendar: the same board cleared again after their
    // midnight, while UTC is still the 10th, is the same day of the streak.
    today = {kToday, {year{2025}, month{3}, day{11}}};
    levels->SetSavedLevel(20250310);
    EXPECT_EQ(levels->SavedLevel(), 1);
    EXPECT_EQ(SaveData::GetInt(Orvik::Save::kSavedLevelClassic, 0), 0); // Classic untouched
    EXPECT_TRUE(services.Reports().empty());                            // no leaderboard for it

    int cloud = -1;
    levels->CloudLevel([&](int v) { cloud = v; });
    EXPECT_EQ(cloud, 0);
    Brisvan::BoardBase* board = levels->PlaceBoard(20250310);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetObject().Name(), "Daily 2025-03-10");
    EXPECT_EQ(levels->PlaceBoard(12), nullptr);
    EXPECT_EQ(ShownMessage(), "This puzzle could not be made. Please try again.");
}

TEST_F(ModeLevelsTest, DamagedDailyValuesReadAsNoneWithOneLineEach) {
    game->SelectedMode = GameMode::Daily;
    SaveData::SetString(Orvik::Save::kDailyLastCleared, "yesterday");
    SaveData::SetInt(Orvik::Save::kDailyStreak, -3);
    SaveData::SetInt(Orvik::Save::kDailyBestStreak, -5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(levels->SavedLevel(), 0);
    EXPECT_EQ(Brisvan::BestDailyStreak(), 0);
    EXPECT_EQ(Lines("\"yesterday\" is no date"), 1);
    EXPECT_EQ(Lines("kept streak is -3"), 1);
    levels->SetSavedLevel(20250310); // a clear mends them
    EXPECT_EQ(levels->SavedLevel(), 1);
    EXPECT_EQ(Brisvan::BestDailyStreak(), 1);
}

TEST_F(ModeLevelsTest, TheRunCountsItsClearsOnItsLeaderboardAndRestartsOnTheSameNextBoard) {
    game->SelectedMode = GameMode::Endless;
    SaveData::SetInt(Orvik::Save::kEndlessCount, -2);
    EXPECT_EQ(levels->SavedLevel(), 0);
    EXPECT_EQ(levels->SavedLevel(), 0);
    EXPECT_EQ(Lines("kept count is -2"), 1);
    EXPECT_EQ(levels->SelectedLevel(), 1);
    EXPECT_FALSE(levels->IsLastLevel());
    levels->SetSelectedLevel(1); // the play screen's load
    ASSERT_NE(levels->PlaceBoard(1), nullptr);
    const int seed = SaveData::GetInt(Orvik::Save::kEndlessSeed, -1);
    EXPECT_GE(seed, 0); // made and kept the first time a board was asked for
    levels->SetSavedLevel(1);
    EXPECT_EQ(levels->SelectedLevel(), 1); // the cleared board stays on screen
    EXPECT_EQ(levels->LevelCount(), 2);
    levels->SetSelectedLevel(5); // not reached yet
    EXPECT_EQ(levels->SelectedLevel(), 1);
    levels->SelectModeStart(GameMode::Endless);
    EXPECT_EQ(levels->SelectedLevel(), 2);
    ASSERT_EQ(services.Reports().size(), 1u);
    EXPECT_EQ(services.Reports()[0].first, "brisvan2.endless");
    EXPECT_EQ(services.Reports()[0].second, 1);
    EXPECT_EQ(SaveData::GetInt(Orvik::Save::kSavedLevelClassic, 0), 0);

    const auto second = levels->Endless.Board(1);
    Brisvan::LevelManager* restarted = NewLevels(); // a restart: the same seed and count
    EXPECT_EQ(restarted->SelectedLevel(), 2);
    EXPECT_EQ(SaveData::GetInt(Orvik::Save::kEndlessSeed, -1), seed);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(Brisvan::StateOf(restarted->Endless.Board(1).value()), Brisvan::StateOf(second.value()));
    levels->ForceSaveLevel(0);
    EXPECT_EQ(levels->SavedLevel(), 0);
}

TEST(GameModeTest, EveryModeHasItsName) {
    EXPECT_EQ(Brisvan::ToName(GameMode::None), "None");
    EXPECT_EQ(Brisvan::ToName(GameMode::Classic), "Classic");
    EXPECT_EQ(Brisvan::ToName(GameMode::Daily), "Daily");
    EXPECT_EQ(Brisvan::ToName(GameMode::Endless), "Endless");
    EXPECT_EQ(static_cast<int>(GameMode::Daily), 2);
    EXPECT_EQ(static_cast<int>(GameMode::Endless), 3);
}

} // namespace
