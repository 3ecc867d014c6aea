// The level sequence and the player's place in it: the catalogue, the selected level, the
// progress stored on the device and its copy on the leaderboard, and the boards built from
// their documents; beside them the daily's and the endless run's level sources. Every level
// query dispatches on the selected play mode.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "game/core/Instance.h"
#include "game/levels/GameMode.h"
#include "game/levels/LevelDocuments.h"
#include "game/modes/DailyLevels.h"
#include "game/modes/EndlessLevels.h"

namespace Brisvan {

class BoardBase;
class ClassicBoard;

// The level-load message's key in the string tables; {0} in its text is the level number.
inline constexpr std::string_view kLevelLoadMessageKey = "Comment_LevelLoadFail";
// The English text of that message, for a string table that lacks the key.
inline constexpr std::string_view kLevelLoadMessageEnglish = "Level {0} could not be loaded.";
// The message when a generated board could not be made.
inline constexpr std::string_view kBoardMakeMessageKey = "Comment_BoardMakeFail";
// More Classic levels than any catalogue holds: stored progress past it is damage, and the next
// level after it is still a number.
inline constexpr int kMostClassicLevels = 1'000'000;

class LevelManager : public engine::Component, public SingleInstance<LevelManager> {
public:
    using ScoreCallback = std::function<void(int)>;

    // Scene data: the templates copied for every placed board and slot.
    engine::TemplateRef classicBoardTemplate;
    engine::TemplateRef classicSlotTemplate;

    // The catalogue; empty until its load has parsed it (and empty for good if it cannot be read).
    std::optional<std::vector<LData>> ClassicInfos;
    int SelectedClassicLevel = 0;

    // The other modes' level sources. In the daily, a level is a day's yyyymmdd and the saved
    // level the streak; in the endless run, level n is the board after n - 1 clears and the
    // saved level the count of clears.
    DailyLevels Daily;
    EndlessLevels Endless;

    LevelManager();
    // What a mode's play starts on from the title: today's board, the run's next board (Classic
    // keeps its selected level).
    void SelectModeStart(GameMode mode);

    // --- dispatching on GameManager's SelectedMode ---
    // Classic: the level number; the daily: the day as its yyyymmdd number; the endless run: the
    // board's place in the run.
    int SelectedLevel() const;
    void SetSelectedLevel(int level);
    // Classic: the levels cleared; the daily: the streak as it stands (and the setter takes the
    // cleared day's yyyymmdd number); the endless run: the boards cleared in it.
    int SavedLevel() const;
    void SetSavedLevel(int level);
    void CloudLevel(ScoreCallback callback);
    int LevelCount() const;
    bool IsLastLevel() const;
    void ForceSaveLevel(int level);
    BoardBase* PlaceBoard(int level);

    // --- Classic ---
    int ClassicLevelCount() const;
    bool IsClassicLastLevel() const;
    // The stored progress; a stored value outside 0 … kMostClassicLevels reads as the nearer
    // bound, with one log line.
    int SavedClassicLevel() const;
    // Raises the stored progress when `value` is higher, and reports what is stored.
    void SetSavedClassicLevel(int value);
    void CloudClassicLevel(ScoreCallback callback);
    void ForceSaveClassicLevel(GameMode mode, int level);
    const LData* GetLevelData(GameMode mode, int level) const;
    std::optional<BData> GetClassicJsonData(int level);
    std::optional<BData> GetClassicJsonData(const LData& data);
    ClassicBoard* PlaceClassicBoard(int level);
    ClassicBoard* PlaceClassicBoard(const BData& data);

    void Initialize();
    void LoadLevels();

private:
    engine::Task UpdateLevels();
    void ShowLoadMessage(int level);
    BoardBase* PlaceGenerated(const engine::Result<BData>& board);
    BoardBase* PlaceDailyBoard(int level);
};

// The level-load message's text `format` with {0} replaced by the level number.
std::string LevelLoadMessage(std::string_view format, int level);

} // namespace Brisvan
