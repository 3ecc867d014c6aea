// The level manager's members answering in the daily and the endless run: what a level number
// means in each, what a clear stores (and only there), the calendar's bounds, damaged stored
// values read as none with one line each, and a run that restarts on the same next board.
#include <algorithm>
#include <climits>
#include <tuple>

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

#include <nlohmann/json.hpp>

#include "game/levels/LevelSequence.h"
#include "game/levels/PlayerRecord.h"
#include "platform/common/FilePreferenceStore.h"
#include "platform/common/TextPreferenceStore.h"
#include "tests/support/FakeTextStorage.h"
#include "tests/support/TempFolder.h"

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
    EXPECT_TRUE(levels->Daily.IsDayCleared({year{2025}, month{2}, day{9}}));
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

// The card of a day shows its first clear: a later one (a replay) leaves it, an earlier day played
// from the calendar too, and the next day's takes its place (one key, not one a day); a kept text
// that is not a day and six whole numbers at least 0 reads as none, with one line each.
TEST_F(ModeLevelsTest, ADaysFirstResultIsKeptAndADamagedOneReadsAsNone) {
    Brisvan::DailyLevels& daily = levels->Daily;
    const Brisvan::Date yesterday = Brisvan::AddDays(kToday, -1);
    const Brisvan::DailyResult first{
        .Day = kToday, .Width = 4, .Height = 5, .Moves = 14, .Par = 12, .Seconds = 75, .Hints = 1};
    daily.KeepResult(first);
    daily.KeepResult(
        {.Day = kToday, .Width = 4, .Height = 5, .Moves = 12, .Par = 12, .Seconds = 30, .Hints = 0});
    daily.KeepResult(
        {.Day = yesterday, .Width = 6, .Height = 6, .Moves = 30, .Par = 30, .Seconds = 90, .Hints = 0});
    const auto fields = [](const Brisvan::DailyResult& r) {
        return std::make_tuple(r.Width, r.Height, r.Moves, r.Par, r.Seconds, r.Hints);
    };
    std::optional<Brisvan::DailyResult> kept = daily.KeptResult(kToday);
    ASSERT_TRUE(kept);
    EXPECT_EQ(fields(*kept), fields(first));
    EXPECT_FALSE(daily.KeptResult(yesterday)) << "another day has none";

    const Brisvan::Date tomorrow = Brisvan::AddDays(kToday, 1);
    const Brisvan::DailyResult next{
        .Day = tomorrow, .Width = 5, .Height = 5, .Moves = 20, .Par = 18, .Seconds = 40, .Hints = 0};
    daily.KeepResult(next);
    kept = daily.KeptResult(tomorrow);
    ASSERT_TRUE(kept);
    EXPECT_EQ(fields(*kept), fields(next));
    EXPECT_FALSE(daily.KeptResult(kToday)) << "one day's card is kept, the newest";

    for (const char* damaged :
         {"20250309 4 5 14 12 75", "20250309 4 5 14 12 75 1 9", "20250309 4 5 -14 12 75 1",
          "20250309 4 5 14 12 75 1x", "20250309 4  5 14 12 75 1", " 20250309 4 5 14 12 75 1",
          "20250309 4 5 14 12 99999999999 1", "4 5 14 12 75 1"}) {
        SaveData::SetString(Orvik::Save::kDailyResult, damaged);
        EXPECT_FALSE(daily.KeptResult(yesterday)) << damaged;
        EXPECT_FALSE(daily.KeptResult(yesterday)) << damaged;
        EXPECT_EQ(Lines(std::string("\"") + damaged + "\" is damaged"), 1) << damaged;
    }
}

// A last clear after today (tomorrow, the calendar's end) and a streak longer than the days
// cleared in a row are damage: each reads as what it can be, with one line.
TEST_F(ModeLevelsTest, AKeptStreakIsCheckedAgainstTheDaysCleared) {
    game->SelectedMode = GameMode::Daily;
    for (const char* last : {"2025-03-11", "9999-12-31"}) {
        SaveData::SetString(Orvik::Save::kDailyLastCleared, last);
        SaveData::SetInt(Orvik::Save::kDailyStreak, 4);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(levels->SavedLevel(), 0) << last;
        EXPECT_EQ(Lines(std::string("\"") + last + "\" is after today"), 1) << last;
    }
    // Three days cleared in a row up to yesterday, and a kept streak of 47.
    for (int back = 1; back <= 3; ++back)
        levels->Daily.MarkCleared(Brisvan::AddDays(kToday, -back));
    SaveData::SetString(Orvik::Save::kDailyLastCleared, "2025-03-09");
    SaveData::SetInt(Orvik::Save::kDailyStreak, 47);
    EXPECT_EQ(levels->SavedLevel(), 3);
    EXPECT_EQ(levels->SavedLevel(), 3);
    EXPECT_EQ(Lines("kept streak is 47 but only 3 days"), 1);
    levels->SetSavedLevel(20250310);
    EXPECT_EQ(levels->SavedLevel(), 4);

    // A streak at the int's top on a last clear of today, with no day cleared: the clear writes
    // what it reads (1), best included.
    for (const std::string& key : SaveData::KeysStartingWith("DAILY_"))
        SaveData::DeleteKey(key);
    SaveData::SetString(Orvik::Save::kDailyLastCleared, "2025-03-10");
    SaveData::SetInt(Orvik::Save::kDailyStreak, INT_MAX);
    levels->SetSavedLevel(20250310);
    EXPECT_EQ(levels->SavedLevel(), 1);
    EXPECT_EQ(Brisvan::BestDailyStreak(), 1);
    EXPECT_EQ(SaveData::GetInt(Orvik::Save::kDailyStreak, 0), 1);
}

// The cleared days of fifty years round-trip through a file a few kilobytes long; a store kept
// by an older game, a key a day, is read and moved over in one write.
TEST_F(ModeLevelsTest, FiftyYearsOfClearedDaysRoundTripCompactly) {
    testing_support::TempFolder tmp;
    const Brisvan::Date first{year{2025}, month{1}, day{1}};
    const int span = Brisvan::DaysBetween(first, Brisvan::Date{year{2075}, month{1}, day{1}});
    const auto cleared = [&](int i) { return i % 3 != 1 && i % 7 != 4; }; // gaps of every length
    {
        platform::FilePreferenceStore store(tmp / "prefs");
        rt.GetServices().SetPrefs(&store);
        {
            Orvik::Save::SaveBatch batch;
            for (int i = 0; i < span; ++i)
                if (cleared(i)) levels->Daily.MarkCleared(Brisvan::AddDays(first, i));
        }
        rt.GetServices().SetPrefs(&backend.Prefs());
    }
    EXPECT_LT(std::filesystem::file_size(tmp / "prefs" / "prefs.json"), 8u * 1024);
    platform::FilePreferenceStore again(tmp / "prefs");
    rt.GetServices().SetPrefs(&again);
    int wrong = 0;
    for (int i = -1; i <= span; ++i)
        wrong += levels->Daily.IsDayCleared(Brisvan::AddDays(first, i)) != (i >= 0 && i < span && cleared(i));
    EXPECT_EQ(wrong, 0);

    // An older store's days: each key read, moved into its year and gone.
    SaveData::SetBool("DAILY_CLEARED_20240229", true);
    SaveData::SetBool("DAILY_CLEARED_20240301", false);
    SaveData::SetBool("DAILY_CLEARED_20231231", true);
    const int flushes = again.FlushCount();
    EXPECT_TRUE(levels->Daily.IsDayCleared({year{2024}, month{2}, day{29}}));
    EXPECT_EQ(again.FlushCount(), flushes + 1);
    EXPECT_TRUE(levels->Daily.IsDayCleared({year{2023}, month{12}, day{31}}));
    EXPECT_FALSE(levels->Daily.IsDayCleared({year{2024}, month{3}, day{1}}));
    EXPECT_TRUE(SaveData::KeysStartingWith("DAILY_CLEARED_").empty());
    rt.GetServices().SetPrefs(&backend.Prefs());
}

// The day a UTC time is in, and the player's day at `offset` from UTC.
Brisvan::Today At(sys_seconds t, minutes offset) {
    return {year_month_day{floor<days>(t)}, year_month_day{floor<days>(t + offset)}};
}

// The board opened is the one that counts, whatever the clock reads at the clear: a board opened
// a few seconds before midnight (UTC's or the player's) and solved after it still counts, and
// counts for its own date, in every time zone.
TEST_F(ModeLevelsTest, TheBoardOpenedCountsForTheStreakOnBothSidesOfMidnight) {
    const sys_days day = sys_days{kToday};
    struct Case {
        const char* name;
        minutes zone;
        sys_seconds opened, cleared;
    };
    std::vector<Case> cases;
    for (const minutes zone : {hours{-8}, hours{0}, hours{14}}) {
        const sys_seconds utcMidnight = day + days{1};
        const sys_seconds localMidnight = day + days{1} - zone;
        cases.push_back(
            {"opened before UTC's midnight", zone, utcMidnight - seconds{3}, utcMidnight + seconds{3}});
        cases.push_back(
            {"opened after UTC's midnight", zone, utcMidnight + seconds{3}, utcMidnight + seconds{9}});
        cases.push_back({"opened before the player's midnight", zone, localMidnight - seconds{3},
                         localMidnight + seconds{3}});
        cases.push_back({"opened after the player's midnight", zone, localMidnight + seconds{3},
                         localMidnight + seconds{9}});
    }
    game->SelectedMode = GameMode::Daily;
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + " at UTC" + std::to_string(c.zone.count() / 60);
        // Five days cleared in a row up to the day before the board opened.
        today = At(c.opened, c.zone);
        const Brisvan::Date board = today.Utc;
        for (const std::string& key : SaveData::KeysStartingWith("DAILY_"))
            SaveData::DeleteKey(key);
        for (int back = 1; back <= 5; ++back)
            levels->Daily.MarkCleared(Brisvan::AddDays(board, -back));
        SaveData::SetInt(Orvik::Save::kDailyStreak, 5);
        SaveData::SetInt(Orvik::Save::kDailyBestStreak, 5);
        SaveData::SetString(Orvik::Save::kDailyLastCleared, Brisvan::FormatDate(Brisvan::AddDays(board, -1)));

        levels->SelectModeStart(GameMode::Daily);
        const int level = levels->SelectedLevel();
        ASSERT_EQ(level, Brisvan::DateNumber(board)) << name;
        ASSERT_NE(levels->PlaceBoard(level), nullptr) << name;
        today = At(c.cleared, c.zone);
        levels->SetSavedLevel(level);
        EXPECT_EQ(levels->SavedLevel(), 6) << name;
        EXPECT_EQ(SaveData::GetString(Orvik::Save::kDailyLastCleared, ""), Brisvan::FormatDate(board))
            << name;
        EXPECT_TRUE(levels->Daily.IsDayCleared(board)) << name;
        levels->SetSavedLevel(level); // the same board again counts once
        EXPECT_EQ(Brisvan::BestDailyStreak(), 6) << name;
    }
}

// Every stored key at every hostile value, read through the daily's, the run's and Classic's level
// sources and the record, with a clear in each mode: every number comes out in its range (the
// sanitizer build runs this table too).
TEST_F(ModeLevelsTest, HostileStoredValuesReadIntoTheirRangesAndNeverOverflow) {
    const char* keys[] = {
        "SAVED_LEVEL_CL",     "BEST_MOVES_CL_3", "PERFECT_CL_3",           "TOTAL_MOVES",
        "TOTAL_HINTS",        "TIME_PLAYED",     "DAILY_STREAK",           "DAILY_BEST_STREAK",
        "DAILY_LAST_CLEARED", "DAILY_YEAR_2025", "DAILY_CLEARED_20250309", "ENDLESS_SEED",
        "ENDLESS_COUNT"};
    const char* values[] = {"-2147483648", "-1", "2147483647", "2147483648", "1.5", "\"x\"", "null"};
    for (const char* key : keys)
        for (const char* value : values) {
            const std::string name = std::string(key) + " = " + value;
            nlohmann::json base = {{"SAVED_LEVEL_CL", 2},         {"DAILY_STREAK", 2},
                                   {"DAILY_BEST_STREAK", 2},      {"DAILY_LAST_CLEARED", "2025-03-09"},
                                   {"DAILY_CLEARED_20250308", 1}, {"DAILY_CLEARED_20250309", 1},
                                   {"ENDLESS_SEED", 7},           {"ENDLESS_COUNT", 3}};
            std::string text = base.dump();
            text.pop_back();
            text += std::string(",\"") + key + "\":" + value + "}"; // the later value wins
            testing_support::FakeTextStorage storage;
            storage.text = text;
            platform::TextPreferenceStore store(storage.Storage());
            rt.GetServices().SetPrefs(&store);
            Brisvan::LevelManager* l = NewLevels();

            game->SelectedMode = GameMode::Classic;
            const int saved = l->SavedLevel();
            EXPECT_GE(saved, 0) << name;
            l->SetSavedLevel(Brisvan::LevelSequence::LevelAfter(saved));
            EXPECT_GE(l->SavedLevel(), saved) << name;

            game->SelectedMode = GameMode::Daily;
            EXPECT_GE(l->SavedLevel(), 0) << name;
            l->SelectModeStart(GameMode::Daily);
            l->SetSavedLevel(l->SelectedLevel());
            EXPECT_GE(l->SavedLevel(), 1) << name;
            EXPECT_GE(Brisvan::BestDailyStreak(), l->SavedLevel()) << name;

            game->SelectedMode = GameMode::Endless;
            l->SelectModeStart(GameMode::Endless);
            const int next = l->SelectedLevel();
            EXPECT_GE(next, 1) << name;
            EXPECT_EQ(l->LevelCount(), next) << name;
            if (std::string_view(key).starts_with("ENDLESS")) {
                const auto board = l->Endless.Board(next - 1);
                ASSERT_TRUE(board.ok()) << name;
                EXPECT_EQ(board.value().name, "Endless " + std::to_string(next)) << name;
            }
            l->SetSavedLevel(next);
            l->SelectModeStart(GameMode::Endless);
            EXPECT_GE(l->SelectedLevel(), next) << name;
            EXPECT_GE(l->SavedLevel(), 0) << name;

            const Brisvan::PlayerRecord record = Brisvan::ReadPlayerRecord({});
            EXPECT_GE(record.Moves, 0) << name;
            EXPECT_GE(record.Seconds, 0) << name;
            for (const Brisvan::LevelRecord& r : Brisvan::ReadLevelRecords(3))
                EXPECT_GE(r.BestMoves, 0) << name;
            rt.Destroy(&l->GetObject());
            rt.GetServices().SetPrefs(&backend.Prefs());
        }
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
