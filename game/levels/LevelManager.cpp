/*
 * Gives the rest of the game one set of level operations whose meaning depends on the
 * GameManager's current mode. Classic reads its boards from documents listed in a catalogue, while
 * Daily and Endless make theirs from a day or a position in the run; all of them end in the same
 * placement from the two templates. Progress is written to the save data first, and the Classic
 * and Endless results are sent to a leaderboard once that save is done. Initialize selects a
 * Classic level from the saved progress, then loads the catalogue over several frames, after which
 * the selection is clamped to the levels that exist.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "game/board/ClassicBoard.h"
#include "game/levels/BoardPlacement.h"
#include "game/levels/GameManager.h"
#include "game/levels/GameServiceManager.h"
#include "game/levels/LevelSequence.h"
#include "game/ui/MessageController.h"
#include "utility/save/SaveData.h"

namespace Brisvan {
namespace {

using Orvik::Save::SaveData;

} // namespace

// Only the first {0} is replaced, and a text without the mark comes back unchanged, so a
// translation may leave the number out.
std::string LevelLoadMessage(std::string_view format, int level) {
    std::string text(format);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(level));
    return text;
}

namespace {

// How long a board took to make: the browser has no thread to hide it in, so it is worth a line.
void LogMade(const engine::Result<BData>& board, std::chrono::steady_clock::time_point started) {
    if (!board.ok()) return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    engine::Log::Debug("Made " + board.value().name + " in " + text + " ms");
}

} // namespace

// Daily is given a function rather than a date, so each call asks for the day again and follows
// the GameManager's setting, or the system's day when there is no manager. The Endless function
// holds `this`, so the manager must stay at its address while Endless can call it.
LevelManager::LevelManager()
    : Daily([] {
          return WithInstanceOr<GameManager>(SystemToday(), [](GameManager& g) { return g.Today(); });
      }),
      Endless([this] { return static_cast<std::uint32_t>(GetRuntime().GetRandom().Next31()); }) {}

// --- dispatching ---

int LevelManager::SelectedLevel() const {
    // The number's meaning changes with the mode: a position in the catalogue for Classic, a day
    // written as a number for Daily, a board of the run for Endless. It shouldn't be carried over
    // from one mode to another.
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        return SelectedClassicLevel;
    case GameMode::Daily:
        return DateNumber(Daily.Selected());
    case GameMode::Endless:
        return Endless.Selected();
    default:
        return 0;
    }
}
void LevelManager::SetSelectedLevel(int level) {
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        SelectedClassicLevel = level;
        break;
    case GameMode::Daily:
        // A number that names no day leaves the selected day as it was.
        if (const std::optional<Date> day = DateFromNumber(level)) Daily.Select(*day);
        break;
    case GameMode::Endless:
        Endless.Select(level);
        break;
    default:
        break;
    }
}
// For Daily this is the current streak, not a day, so it is not a number that SetSelectedLevel or
// SetSavedLevel can take back.
int LevelManager::SavedLevel() const {
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        return SavedClassicLevel();
    case GameMode::Daily:
        return Daily.CurrentStreak();
    case GameMode::Endless:
        return Endless.Count();
    default:
        return 0;
    }
}
void LevelManager::SetSavedLevel(int level) {
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        SetSavedClassicLevel(level);
        break;
    case GameMode::Daily:
        if (const std::optional<Date> day = DateFromNumber(level)) Daily.RecordClear(*day);
        break;
    case GameMode::Endless: {
        // The value sent on is the one RaiseCount returns, not `level`. It is captured by value
        // because the lambda runs after the save, when this call may be long over.
        const int stored = Endless.RaiseCount(level);
        // The board keeps the higher score, so reporting after the store's write is safe to repeat.
        SaveData::AfterSave([stored] {
            WithInstance<GameServiceManager>(
                [stored](GameServiceManager& g) { g.SubmitScore("Endless", stored); });
        });
        break;
    }
    default:
        break;
    }
}
// The callback is moved down exactly one path. Without a service, or in a mode other than Classic
// and Endless, it is answered with 0 before this returns.
void LevelManager::CloudLevel(ScoreCallback callback) {
    if (GameManager::CurrentMode() == GameMode::Classic) return CloudClassicLevel(std::move(callback));
    GameServiceManager* services =
        GameManager::CurrentMode() == GameMode::Endless ? GameServiceManager::Instance() : nullptr;
    if (services)
        services->LoadScore("Endless", std::move(callback));
    else if (callback)
        callback(0); // the daily has no leaderboard
}
int LevelManager::LevelCount() const {
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        return ClassicLevelCount();
    case GameMode::Daily:
        return kDailyCalendarDays;
    case GameMode::Endless:
        // With nothing cleared the count is 0 and one board is open; after 5 there are 6.
        return Endless.Count() + 1; // the boards reached so far
    default:
        return 0;
    }
}
bool LevelManager::IsLastLevel() const {
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        return IsClassicLastLevel();
    case GameMode::Daily:
        return Daily.IsTodaySelected();
    default:
        return false; // the endless run has no last board
    }
}
// Sets progress through separate calls from SetSavedLevel: MarkCleared in place of RecordClear,
// ForceCount in place of RaiseCount. No leaderboard is told from here.
void LevelManager::ForceSaveLevel(int level) {
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        ForceSaveClassicLevel(GameMode::Classic, level);
        break;
    case GameMode::Daily:
        if (const std::optional<Date> day = DateFromNumber(level)) Daily.MarkCleared(*day);
        break;
    case GameMode::Endless:
        Endless.ForceCount(level);
        break;
    default:
        break;
    }
}
BoardBase* LevelManager::PlaceBoard(int level) {
    switch (GameManager::CurrentMode()) {
    case GameMode::Classic:
        return PlaceClassicBoard(level);
    case GameMode::Daily:
        return PlaceDailyBoard(level);
    case GameMode::Endless: {
        const auto started = std::chrono::steady_clock::now();
        // Levels count from 1 and the run's boards from 0, so level 1 asks for board 0.
        engine::Result<BData> board = Endless.Board(level - 1);
        LogMade(board, started);
        return PlaceGenerated(board);
    }
    default:
        return nullptr;
    }
}

// --- Daily and Endless ---

void LevelManager::SelectModeStart(GameMode mode) {
    // Classic has no step here and keeps the level already selected.
    if (mode == GameMode::Daily) Daily.SelectToday();
    if (mode == GameMode::Endless) Endless.SelectNext();
}

BoardBase* LevelManager::PlaceDailyBoard(int level) {
    const std::optional<Date> day = DateFromNumber(level);
    // A number that is no day becomes a failed result, so it takes the same route as a board that
    // couldn't be made: a log line, a message to the player and a null board.
    if (!day)
        return PlaceGenerated(
            engine::Result<BData>::Fail("the daily's level " + std::to_string(level) + " names no day"));
    const auto started = std::chrono::steady_clock::now();
    Daily.Opened(*day);
    engine::Result<BData> board = DailyLevels::Board(*day);
    LogMade(board, started);
    return PlaceGenerated(board);
}

// Shared end of the Daily and Endless paths. Callers must expect null, both when the board
// couldn't be made and when a template is missing.
BoardBase* LevelManager::PlaceGenerated(const engine::Result<BData>& board) {
    if (!board.ok()) {
        engine::Log::Error("A board could not be made: " + board.error());
        const std::string text = GetRuntime().GetServices().Text(kBoardMakeMessageKey);
        WithInstance<MessageController>(
            [&](MessageController& messages) { messages.ShowMessage(MessageBoxType::Single, text); });
        return nullptr;
    }
    return PlaceClassicBoard(board.value());
}

// --- Classic ---

int LevelManager::ClassicLevelCount() const {
    // The list is unset until UpdateLevels has read the catalogue, and counts as 0 levels until
    // then.
    return ClassicInfos ? static_cast<int>(ClassicInfos->size()) : 0;
}
bool LevelManager::IsClassicLastLevel() const {
    return SelectedClassicLevel == ClassicLevelCount();
}

int LevelManager::SavedClassicLevel() const {
    // Progress below none is a damaged store: play starts at level 1, not at a level before it.
    return SaveData::GetIntIn(Orvik::Save::kSavedLevelClassic, 0, kMostClassicLevels, 0,
                              "LevelManager: the saved Classic level");
}

// Progress only goes up: with 12 saved, a value of 9 leaves 12 and a value of 15 stores 15, up to
// kMostClassicLevels.
void LevelManager::SetSavedClassicLevel(int value) {
    if (SavedClassicLevel() < value)
        SaveData::SetInt(Orvik::Save::kSavedLevelClassic, std::min(value, kMostClassicLevels));
    // Read back after the write, so the leaderboard gets the stored level even when `value` was
    // lower or was cut to the limit. It is submitted on each call, raised or not, which gives an
    // earlier score that didn't arrive another chance.
    const int stored = SavedClassicLevel();
    SaveData::AfterSave([stored] {
        WithInstance<GameServiceManager>(
            [stored](GameServiceManager& g) { g.SubmitScore("Classic", stored); });
    });
}

void LevelManager::CloudClassicLevel(ScoreCallback callback) {
    if (GameServiceManager* services = GameServiceManager::Instance())
        services->LoadScore("Classic", std::move(callback));
    else if (callback)
        callback(0); // no leaderboard: the caller still hears back, with nothing on it
}

// Unlike SetSavedClassicLevel this can also lower the progress: with 12 saved, 3 stores 3 and -1
// stores 0. The mode is ignored.
void LevelManager::ForceSaveClassicLevel(GameMode, int level) {
    SaveData::SetInt(Orvik::Save::kSavedLevelClassic, std::clamp(level, 0, kMostClassicLevels));
}

// The pointer leads into ClassicInfos and is valid only until that list is replaced, so it
// shouldn't be kept across a reload. Null covers another mode, a catalogue not yet read and a
// number outside 1 to the level count.
const LData* LevelManager::GetLevelData(GameMode mode, int level) const {
    if (mode != GameMode::Classic || !ClassicInfos || level < 1 || level > ClassicLevelCount())
        return nullptr;
    return &(*ClassicInfos)[static_cast<std::size_t>(level - 1)];
}

std::optional<BData> LevelManager::GetClassicJsonData(int level) {
    const LData* data = GetLevelData(GameMode::Classic, level);
    if (!data) {
        engine::Log::Write("Could not found classic leveldata: " + std::to_string(level));
        return std::nullopt;
    }
    return GetClassicJsonData(*data);
}

std::optional<BData> LevelManager::GetClassicJsonData(const LData& data) {
    Loaded<BData> board = LoadBoard(GetRuntime().GetServices().Resources(), data);
    // A missing document is the caller's message alone; a broken one also says why in the log.
    if (!board.ok() && !board.error.missing) engine::Log::Error(board.error.message);
    return std::move(board.value);
}

// The player gets the same message for a number outside the catalogue, a missing document and a
// broken one; only the log tells them apart.
ClassicBoard* LevelManager::PlaceClassicBoard(int level) {
    std::optional<BData> data = GetClassicJsonData(level);
    if (!data) {
        ShowLoadMessage(level);
        return nullptr;
    }
    return PlaceClassicBoard(*data);
}

ClassicBoard* LevelManager::PlaceClassicBoard(const BData& data) {
    // Both templates have to be set before a board is placed. This case is logged without a
    // message to the player.
    if (!classicBoardTemplate || !classicSlotTemplate) {
        engine::Log::Error("LevelManager has no board or slot template");
        return nullptr;
    }
    return Brisvan::PlaceClassicBoard(GetRuntime(), data, *classicBoardTemplate, *classicSlotTemplate);
}

void LevelManager::ShowLoadMessage(int level) {
    std::string format = GetRuntime().GetServices().Text(kLevelLoadMessageKey);
    // Without the key in any table the text would be the key itself: the player reads English instead.
    if (format == kLevelLoadMessageKey) format = kLevelLoadMessageEnglish;
    WithInstance<MessageController>([&](MessageController& messages) {
        messages.ShowMessage(MessageBoxType::Single, LevelLoadMessage(format, level));
    });
}

void LevelManager::Initialize() {
    engine::Log::Debug("Initialize LevelManager...");
    // The catalogue's size isn't known yet, so this selection may lie past its end, for instance
    // when all levels are cleared. UpdateLevels clamps it as its last step.
    SelectedClassicLevel = LevelSequence::LevelAfter(SavedClassicLevel());
    LoadLevels();
}

void LevelManager::LoadLevels() {
    StartCoroutine(UpdateLevels());
}

// Reading, parsing and the final clamp are spread over three frames, so the levels are not there
// when LoadLevels returns.
engine::Task LevelManager::UpdateLevels() {
    const std::string name(kCatalogueResource);
    const std::optional<std::string> text = GetRuntime().GetServices().Resources().LoadText(name);
    co_await engine::NextFrame{};
    std::string note;
    auto items = text ? ReadCatalogue(*text, note) : engine::Result<std::vector<LData>>::Fail("not found");
    if (!note.empty()) engine::Log::Warning("Level catalogue " + name + ": " + note);
    if (items.ok()) {
        ClassicInfos = std::move(items.value());
    } else {
        // The game goes on with no levels, and every placement then says the level cannot load.
        engine::Log::Error("Level catalogue " + name + " unreadable: " + items.error());
        // An empty list, unlike an unset one, still lets the clamp below run with a count of 0 and
        // makes GetLevelData answer null for each number.
        ClassicInfos = std::vector<LData>{};
    }
    co_await engine::NextFrame{};
    SelectedClassicLevel = LevelSequence::ClampToCatalogue(SelectedClassicLevel, ClassicLevelCount());
}

} // namespace Brisvan
