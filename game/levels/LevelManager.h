// The level sequence and the player's place in it: the catalogue, the selected level, the
// progress stored on the device and its copy on the leaderboard, and the boards built from
// their documents. Every level query dispatches on the selected play mode.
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

namespace Brisvan {

class BoardBase;
class ClassicBoard;

// The level-load message's key in the string tables; {0} in its text is the level number.
inline constexpr std::string_view kLevelLoadMessageKey = "Comment_LevelLoadFail";

class LevelManager : public engine::Component, public SingleInstance<LevelManager> {
public:
    using ScoreCallback = std::function<void(int)>;

    // Scene data: the templates copied for every placed board and slot.
    engine::TemplateRef classicBoardTemplate;
    engine::TemplateRef classicSlotTemplate;

    // The catalogue; empty until its load has parsed it (and empty for good if it cannot be read).
    std::optional<std::vector<LData>> ClassicInfos;
    int SelectedClassicLevel = 0;

    // --- dispatching on GameManager's SelectedMode ---
    int SelectedLevel() const;
    void SetSelectedLevel(int level);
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
    // The stored progress; a stored value below 0 reads as 0, with one log line.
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

    mutable int reportedBelowZero_ = 0; // the stored value below 0 last logged
};

// The level-load message's text `format` with {0} replaced by the level number.
std::string LevelLoadMessage(std::string_view format, int level);

} // namespace Brisvan
