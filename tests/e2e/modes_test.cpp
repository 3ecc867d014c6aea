// The daily puzzle and the endless run through the driver, as a player meets them across days
// and restarts: the day's board is the date's alone, clears on next days make a streak and a
// skipped day ends it, the share of a clear tells the result and nothing of the board, the
// endless run goes on with the same board after a restart, and Classic's progress is left alone.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/PlayController.h"
#include "tests/e2e/GameFixture.h"

namespace {

using namespace std::chrono;
using e2e::Button;
using e2e::Game;
using e2e::GameTest;
using e2e::PublishedResources;

constexpr Brisvan::Date D(int y, unsigned m, unsigned d) {
    return Brisvan::Date{year{y}, month{m}, day{d}};
}

// Every slot's place, kind and stubs: the board as it stands.
std::vector<std::string> Layout(const nlohmann::json& state) {
    std::vector<std::string> out;
    for (const auto& s : state["board"]["slots"]) {
        std::string slot;
        for (const char* key : {"x", "y", "t", "s", "cu", "cd", "cl", "cr", "cul", "cur", "cdl", "cdr"})
            slot += s[key].dump() + ",";
        out.push_back(slot);
    }
    return out;
}

// The same with the stubs counted, not placed: what no shuffle changes.
std::vector<std::string> Tiles(const nlohmann::json& state) {
    std::vector<std::string> out;
    for (const auto& s : state["board"]["slots"]) {
        int stubs = 0;
        for (const char* key : {"cu", "cd", "cl", "cr", "cul", "cur", "cdl", "cdr"})
            stubs += s[key].get<bool>() ? 1 : 0;
        out.push_back(s["x"].dump() + "," + s["y"].dump() + "," + s["t"].dump() + "," +
                      std::to_string(stubs));
    }
    return out;
}

// Solves the board on screen and waits until the clear is staged: the daily's result card up,
// or the next button of any other mode.
nlohmann::json Clear(Game& game) {
    EXPECT_TRUE(game.Run("solve")) << game.Errors();
    nlohmann::json cleared;
    EXPECT_TRUE(game.WaitFor([&cleared](const nlohmann::json& s) {
        cleared = s;
        const char* staged = s["mode"] == "Daily" ? "ResultShareButton" : "ClearNextButton";
        return s["cleared"] == true && Button(s, staged)["visible"] == true;
    }));
    return cleared;
}

// Classic's progress and a level's record, as a player who got that far left them.
void KeepClassicProgress(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json")
        << R"({"SAVED_LEVEL_CL": 6, "BEST_MOVES_CL_3": 11, "PERFECT_CL_3": 1})";
}

// That progress, untouched: the level after it selected, the record still there.
void ExpectClassicProgress(Game& game) {
    if (Button(game.State(), "ResultCloseButton")["visible"] == true) {
        ASSERT_TRUE(game.Run("press ResultCloseButton"));
    }
    ASSERT_TRUE(
        game.WaitFor([](const nlohmann::json& st) { return Button(st, "OptionButton")["visible"] == true; }));
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6\npress ExitButton\nwait 0.5\npress Button1"));
    ASSERT_TRUE(game.StartPlaying());
    nlohmann::json s = game.State();
    EXPECT_EQ(s["mode"], "Classic");
    EXPECT_EQ(s["saved"], 6);
    EXPECT_EQ(s["selected"], 7);
    for (int level = 6; level >= 3; --level) {
        ASSERT_TRUE(game.Run("press PrevButton"));
        ASSERT_TRUE(game.WaitFor([level](const nlohmann::json& st) {
            return st["selected"] == level && st["loading"] == false &&
                   Button(st, "PrevButton")["visible"] == true;
        }));
    }
    EXPECT_EQ(game.State()["best"], 11);
}

// Opens the calendar and plays the board of `day`.
bool PlayDay(Game& game, Brisvan::Date day) {
    const std::string cell = "Day_" + std::to_string(Brisvan::DateNumber(day));
    const auto reachable = [](const nlohmann::json& s) {
        return Button(s, "CalendarButton")["visible"] == true;
    };
    if (!game.WaitFor(reachable, 2) || !game.Run("press CalendarButton")) return false;
    // Pressed once the card has popped in and holds still, as a finger would find it.
    nlohmann::json last;
    const auto settled = [&cell, &last](const nlohmann::json& s) {
        const nlohmann::json now = Button(s, cell);
        const bool still = now["visible"] == true && now == last;
        last = now;
        return still;
    };
    if (!game.WaitFor(settled, 2)) return false;
    if (!game.Run("press " + cell)) return false;
    const std::string date = Brisvan::FormatDate(day);
    return game.WaitFor([&date](const nlohmann::json& s) {
        return s["date"] == date && s["loading"] == false && s["board"].is_object() &&
               Button(s, "OptionButton")["visible"] == true;
    });
}

TEST_F(GameTest, TheDailyIsTheDaysBoardAndClearsOnNextDaysMakeAStreak) {
    KeepClassicProgress(data.Path());
    std::vector<std::string> monday;
    {
        Game game(data.Path(), {.resources = PublishedResources(), .today = D(2025, 3, 10)}); // a Monday
        ASSERT_TRUE(game.StartPlaying("DailyButton"));
        nlohmann::json s = game.State();
        EXPECT_EQ(s["mode"], "Daily");
        EXPECT_EQ(s["date"], "2025-03-10");
        EXPECT_EQ(s["streak"], 0);
        EXPECT_EQ(s["board"]["name"], "Daily 2025-03-10");
        EXPECT_FALSE(Button(s, "NextButton")["visible"]); // no ring of levels: the calendar instead
        EXPECT_TRUE(Button(s, "CalendarButton")["visible"]);
        s = Clear(game);
        EXPECT_EQ(s["streak"], 1);
        monday = Layout(s);

        // The share: the name, the date, the size, moves and par, time and hints, the mark and the
        // link, and nothing else, so no layout of the board can be in it.
        ASSERT_TRUE(game.Run("press ResultShareButton"));
        const auto& shared = game.Backend().Platform().SharedTexts();
        ASSERT_EQ(shared.size(), 1u);
        // Line by line (GCC's <regex> trips its own warnings under the sanitizers): the name and
        // the date, size, moves and par, the time and the hints, five squares, the link.
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; at <= shared[0].size(); at = end + 1) {
            end = std::min(shared[0].find('\n', at), shared[0].size());
            lines.push_back(shared[0].substr(at, end - at));
        }
        ASSERT_EQ(lines.size(), 5u) << shared[0];
        EXPECT_EQ(lines[0], "Brisvan 2 · Daily 2025-03-10");
        EXPECT_EQ(lines[1], "4×4 · " + s["moves"].dump() + " moves · par " + s["par"].dump());
        const std::size_t colon = lines[2].find(':');
        ASSERT_NE(colon, std::string::npos) << lines[2];
        EXPECT_GT(colon, 0u);
        EXPECT_TRUE(std::all_of(lines[2].begin(), lines[2].begin() + static_cast<long>(colon), ::isdigit))
            << lines[2];
        EXPECT_EQ(lines[2].substr(colon + 3), " · 0 hints") << lines[2];
        EXPECT_TRUE(::isdigit(lines[2][colon + 1]) && ::isdigit(lines[2][colon + 2])) << lines[2];
        // The card's squares, as the text's: orange ones for the filled, white for the others.
        std::string squares = lines[3];
        int marks = 0, filled = 0;
        for (const std::string_view mark : {"\U0001F7E7", "\u2B1C"})
            for (std::size_t at; (at = squares.find(mark)) != std::string::npos; ++marks) {
                squares.erase(at, mark.size());
                filled += mark == "\U0001F7E7";
            }
        EXPECT_EQ(marks, 5) << lines[3];
        EXPECT_TRUE(squares.empty()) << lines[3];
        int onCard = 0;
        for (const engine::Image* square : game.Runtime().FindObjectsOfType<engine::Image>())
            if (square->GetObject().Name() == "Filled" && square->GetObject().Parent() &&
                square->GetObject().Parent()->Name() == "ParMark")
                ++onCard;
        EXPECT_EQ(filled, onCard) << lines[3];
        EXPECT_EQ(lines[4], "https://brisvan.test/game");

        // A past day of the calendar, the Monday before: another board of the same size, which
        // does not count for the streak.
        ASSERT_TRUE(game.Run("press ResultCloseButton"));
        ASSERT_TRUE(PlayDay(game, D(2025, 3, 3)));
        s = Clear(game);
        EXPECT_EQ(s["board"]["h"], 4);
        EXPECT_NE(Layout(s), monday);
        EXPECT_EQ(s["streak"], 1);
        EXPECT_TRUE(s["best"].is_null()); // a record is Classic's alone
    }
    {
        Game game(data.Path(), {.today = D(2025, 3, 11)});
        ASSERT_TRUE(game.StartPlaying("DailyButton"));
        EXPECT_EQ(game.State()["streak"], 1); // yesterday's clear holds it until today ends
        EXPECT_EQ(Clear(game)["streak"], 2);
    }
    {
        Game game(data.Path(), {.today = D(2025, 3, 13)}); // the 12th skipped
        ASSERT_TRUE(game.StartPlaying("DailyButton"));
        EXPECT_EQ(game.State()["streak"], 0);
        EXPECT_EQ(Clear(game)["streak"], 1);
        ExpectClassicProgress(game);
    }
    {
        // Another player, another random source: the same board on the same day.
        testing_support::TempFolder other;
        Game game(other.Path(), {.seed = 99, .today = D(2025, 3, 10)});
        ASSERT_TRUE(game.StartPlaying("DailyButton"));
        EXPECT_EQ(Layout(Clear(game)), monday);
    }
}

bool Contains(const nlohmann::json& log, const std::string& part) {
    for (const auto& line : log)
        if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

// Waits until the button is shown and holds still (its card has popped in).
bool Settled(Game& game, const std::string& button) {
    nlohmann::json last;
    return game.WaitFor(
        [&](const nlohmann::json& s) {
            const nlohmann::json now = Button(s, button);
            const bool still = now["visible"] == true && now == last;
            last = now;
            return still;
        },
        4);
}

// Back in the top bar leaves for the title.
bool LeaveByBack(Game& game) {
    return game.WaitFor([](const nlohmann::json& s) { return Button(s, "BackButton")["visible"] == true; },
                        3) &&
           game.Run("press BackButton") &&
           game.WaitFor([](const nlohmann::json& s) { return s["scene"] == "MainScene"; }, 3);
}

TEST_F(GameTest, TheDailyAndTheRunHaveABackButtonAndACleardDayShowsItsResultOnComingBack) {
    {
        Game game(data.Path(), {.today = D(2025, 3, 10)});
        ASSERT_TRUE(game.StartPlaying("DailyButton"));
        nlohmann::json s = game.State();
        EXPECT_TRUE(Button(s, "BackButton")["visible"]);
        EXPECT_FALSE(Button(s, "PrevButton")["visible"]);
        const nlohmann::json cleared = Clear(game);
        ASSERT_TRUE(game.Run("press ResultCloseButton"));
        ASSERT_TRUE(LeaveByBack(game));

        // Today is done: its board as the clear left it, the card of that clear, and its share.
        ASSERT_TRUE(game.WaitFor(
            [](const nlohmann::json& st) { return Button(st, "DailyButton")["visible"] == true; }));
        ASSERT_TRUE(game.Run("press DailyButton"));
        ASSERT_TRUE(Settled(game, "ResultShareButton"));
        s = game.State();
        EXPECT_TRUE(s["cleared"]);
        EXPECT_EQ(Layout(s), Layout(cleared));
        EXPECT_EQ(s["streak"], 1);
        ASSERT_TRUE(Settled(game, "ResultShareButton") && game.Run("press ResultShareButton"));
        const auto& shared = game.Backend().Platform().SharedTexts();
        ASSERT_EQ(shared.size(), 1u);
        const std::string counts = cleared["moves"].dump() + " moves · par " + cleared["par"].dump();
        EXPECT_NE(shared[0].find(counts), std::string::npos) << shared[0];
        // No tile turns on it; a retry plays the day again on a fresh board.
        ASSERT_TRUE(game.Run("press ResultCloseButton\nwait 0.5"));
        const nlohmann::json slot = s["board"]["slots"][0];
        ASSERT_TRUE(game.Run("tapslot " + slot["x"].dump() + " " + slot["y"].dump() + "\nwait 0.5"));
        EXPECT_EQ(Layout(game.State()), Layout(cleared));
        ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6\npress RetryButton\nwait 0.5\npress Button1"));
        ASSERT_TRUE(game.WaitFor(
            [](const nlohmann::json& st) {
                return st["loading"] == false && st["cleared"] == false && st["board"].is_object();
            },
            4));
        EXPECT_FALSE(Button(game.State(), "ResultShareButton")["visible"]);
        ASSERT_TRUE(LeaveByBack(game));

        // The run has its back too; Classic keeps its previous button there.
        ASSERT_TRUE(game.StartPlaying("EndlessButton"));
        ASSERT_TRUE(LeaveByBack(game));
        ASSERT_TRUE(game.StartPlaying("StartButton"));
        s = game.State();
        EXPECT_FALSE(Button(s, "BackButton")["visible"]);
        EXPECT_TRUE(Button(s, "PrevButton")["visible"]);
    }
    {
        // A day cleared whose kept result is damaged: still done, without a card, said in the log.
        testing_support::TempFolder other;
        std::filesystem::create_directories(other.Path());
        std::ofstream(other / "prefs.json")
            << R"({"DAILY_CLEARED_20250310": 1, "DAILY_RESULT": "20250310 4 4 x"})";
        Game game(other.Path(), {.today = D(2025, 3, 10)});
        ASSERT_TRUE(game.StartPlaying("DailyButton"));
        ASSERT_TRUE(game.Run("wait 1"));
        const nlohmann::json s = game.State();
        EXPECT_TRUE(s["cleared"]);
        EXPECT_FALSE(Button(s, "ResultShareButton")["visible"]);
        EXPECT_TRUE(Button(s, "ClearShareButton")["visible"]);
        EXPECT_TRUE(Contains(s["log"], "the kept result \"20250310 4 4 x\" is damaged"));
    }
}

TEST_F(GameTest, TheEndlessRunGoesOnWithTheSameBoardAfterARestart) {
    KeepClassicProgress(data.Path());
    std::vector<std::string> second;
    {
        Game game(data.Path());
        ASSERT_TRUE(game.StartPlaying("EndlessButton"));
        nlohmann::json s = game.State();
        EXPECT_EQ(s["mode"], "Endless");
        EXPECT_EQ(s["run"], 0);
        EXPECT_EQ(s["board"]["name"], "Endless 1");
        EXPECT_LE(s["board"]["h"], 3);                    // 3 × 3, cut to its tiles
        EXPECT_FALSE(Button(s, "PrevButton")["visible"]); // the run only goes on
        s = Clear(game);
        EXPECT_EQ(s["run"], 1);
        const auto scores = game.Backend().Leaderboard().Scores();
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].leaderboardId, "brisvan2.endless");
        EXPECT_EQ(scores[0].value, 1);
        ASSERT_TRUE(game.Run("press ClearNextButton"));
        ASSERT_TRUE(game.WaitFor([](const nlohmann::json& st) {
            return st["board"].is_object() && st["board"]["name"] == "Endless 2" && st["loading"] == false;
        }));
        second = Tiles(game.State());
    }
    Game game(data.Path(), {.seed = 8});
    ASSERT_TRUE(game.StartPlaying("EndlessButton"));
    const nlohmann::json s = game.State();
    EXPECT_EQ(s["run"], 1);
    EXPECT_EQ(s["board"]["name"], "Endless 2");
    EXPECT_EQ(Tiles(s), second);
    ExpectClassicProgress(game);
}

} // namespace

namespace {

using e2e::OnCapture;
using e2e::PixelBox;

// A streak of three days, the longest line of the card: on one line inside its row, clear of the
// rule above it; and the screen's own share button, under the card, keeps out of sight until the
// card has gone.
TEST_F(GameTest, TheResultCardKeepsItsStreakOnOneLineAndNothingPeeksOutUnderIt) {
    for (const unsigned day : {2u, 3u}) {
        Game game(data.Path(), {.today = D(2027, 1, day)});
        ASSERT_TRUE(game.StartPlaying("DailyButton")) << game.Errors();
        Clear(game);
    }
    Game game(data.Path(), {.today = D(2027, 1, 4)});
    ASSERT_TRUE(game.StartPlaying("DailyButton")) << game.Errors();
    const nlohmann::json s = Clear(game);
    ASSERT_EQ(s["streak"], 3);
    ASSERT_TRUE(game.Run("wait 0.5")); // popped in
    engine::Object* share = Brisvan::PlayController::Instance()->ClearShareButton.Get();
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->ActiveInHierarchy()) << "peeking out under the card";

    const engine::Text* streak = nullptr;
    for (const engine::Text* t : game.Runtime().FindObjectsOfType<engine::Text>())
        if (t->text == "3 days in a row" && t->GetObject().Name() == "Value") streak = t;
    ASSERT_NE(streak, nullptr);
    const engine::Bitmap shot = game.Backend().Renderer().Capture(game.Runtime());
    const PixelBox row = OnCapture(*streak->GetObject().Parent()->GetComponent<engine::RectTransform>(),
                                   static_cast<float>(shot.height));
    const PixelBox value =
        OnCapture(*streak->GetComponent<engine::RectTransform>(), static_cast<float>(shot.height));
    // The ink of the text (dark on the light card), from half the row above down to the row's
    // bottom, in the value's columns but its last quarter (where the row above's value ends).
    const int above = static_cast<int>(row.y0 - (row.y1 - row.y0) / 2);
    int top = shot.height, bottom = -1;
    for (int y = std::max(above, 0); y < static_cast<int>(row.y1); ++y)
        for (int x = static_cast<int>(value.x0); x < static_cast<int>(value.x1 - (value.x1 - value.x0) / 4);
             ++x)
            if (shot.Pixel(x, y)[0] < 128) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(bottom, 0) << "the streak is drawn";
    const float scale = static_cast<float>(shot.width) / 1080;
    EXPECT_LT(static_cast<float>(bottom - top), 1.3f * streak->fontSize * scale) << "one line";
    EXPECT_GT(static_cast<float>(top), row.y0 + 2) << "clear of the rule above";

    ASSERT_TRUE(game.Run("press ResultCloseButton\nwait 0.5"));
    EXPECT_TRUE(Button(game.State(), "ClearShareButton")["visible"]) << "back once the card has gone";
}

// The names of the calendar's days on screen, oldest first.
std::vector<std::string> CalendarDays(const nlohmann::json& state) {
    std::vector<std::string> days;
    for (const auto& b : state["buttons"])
        if (b["name"].get<std::string>().starts_with("Day_")) days.push_back(b["name"]);
    return days;
}

// A clock before 2000 (one reset to 1970, say) or at the first day there is still plays its
// board and counts for the streak, and the calendar offers only days that exist: back across
// the year 2000, and none before the first day.
TEST_F(GameTest, TheDailyPlaysOnEveryDayAClockGivesAndItsCalendarOnlyOnDaysThatExist) {
    const struct {
        Brisvan::Date today;
        std::size_t calendarDays;
        std::optional<Brisvan::Date> past; // a day of the calendar to play too
    } days[] = {
        {D(2000, 1, 1), 30, D(1999, 12, 31)},
        {D(1970, 1, 1), 30, std::nullopt},
        {D(1, 1, 3), 3, D(1, 1, 1)},
        {Brisvan::kLastDay, 30, std::nullopt},
    };
    for (const auto& d : days) {
        const std::string date = Brisvan::FormatDate(d.today);
        testing_support::TempFolder folder;
        Game game(folder.Path(), {.today = d.today});
        ASSERT_TRUE(game.StartPlaying("DailyButton")) << date << "\n" << game.Errors();
        nlohmann::json s = game.State();
        EXPECT_EQ(s["date"], date);
        ASSERT_TRUE(s["board"].is_object()) << date;
        EXPECT_EQ(s["board"]["name"], "Daily " + date);
        EXPECT_EQ(Clear(game)["streak"], 1) << date;
        if (!d.past) continue;
        ASSERT_TRUE(game.Run("press ResultCloseButton"));
        ASSERT_TRUE(PlayDay(game, *d.past)) << date << ": " << Brisvan::FormatDate(*d.past);
        s = game.State();
        EXPECT_EQ(s["board"]["name"], "Daily " + Brisvan::FormatDate(*d.past));
        ASSERT_TRUE(game.Run("press CalendarButton"));
        ASSERT_TRUE(game.WaitFor([&d](const nlohmann::json& st) {
            return CalendarDays(st).size() == d.calendarDays;
        })) << date
            << ": " << CalendarDays(game.State()).size() << " days";
        const auto offered = CalendarDays(game.State());
        EXPECT_EQ(offered.back(), "Day_" + std::to_string(Brisvan::DateNumber(d.today)));
        for (const std::string& cell : offered)
            EXPECT_TRUE(Brisvan::DateFromNumber(std::stoi(cell.substr(4)))) << cell;
    }
}

} // namespace
