// The play screen's controller: the loop around the board. It loads levels behind the screen
// transition, shows the level number (the date in the daily) and goal count, relays the
// over-connection alert, stages the clear, moves around the ring of opened levels (on through the
// endless run; the daily's days come from its calendar) and leaves for the title.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/BoardState.h"
#include "game/board/PlayAids.h"
#include "game/core/Instance.h"
#include "game/levels/GameMode.h"
#include "game/levels/PlayerRecord.h"
#include "game/modes/DailyShare.h"

namespace Brisvan {

class BoardBase;
class ClearEvent;

class PlayController : public engine::Component, public SingleInstance<PlayController> {
public:
    static constexpr float kLevelFontSize = 96;
    static constexpr float kDateFontSize = 64;    // the daily's YYYY-MM-DD in the level number's place
    static constexpr float kClearPullBack = 0.5f; // the camera's half height grows by it at a clear
    // Scene data; each may be absent, and a step that needs an absent one is skipped.
    engine::Handle<engine::Text> LevelInfoText;
    engine::Handle<engine::Text> GoalCountText;
    engine::Handle<engine::Text> ConnectAlertText;
    engine::Handle<engine::Object> GoalCountGroup;
    engine::Handle<engine::Text> MovesText; // under the goal count: this try's moves, a clear's record
    engine::Handle<engine::Button> UndoButton;
    engine::Handle<engine::Button> HintButton;
    engine::Handle<engine::Object> GoalRingFill; // shown inside the goal's ring once every shape is closed
    engine::Handle<engine::Object> ClearNextButton;
    engine::Handle<engine::Text> ModeInfoText; // under the level number: the streak, or the mode's name
    engine::Handle<engine::Object> PrevButton, NextButton; // the ring of Classic levels
    engine::Handle<engine::Object> CalendarButton;         // the daily's calendar
    engine::Handle<engine::Object> ClearShareButton;       // the daily's share after a clear
    engine::Handle<engine::Object> BackButton;             // to the title: the daily's and the run's
    engine::Handle<engine::Text> ClearCaptionText;         // "Level cleared", or that today is done
    // The daily's cards, built by the scene: the result of a clear, and the calendar.
    std::function<void(const DailyResult&)> ShowResult;
    // The daily's result card has gone: the screen's own share of the result comes back, if the
    // board is still the cleared one.
    void ResultClosed();
    std::function<void()> ShowCalendar;
    engine::Handle<Brisvan::ClearEvent> ClearEffect;
    std::vector<engine::Handle<engine::Object>> ClearElements;

    engine::Handle<BoardBase> CurrentBoard; // owned: its object goes when the next board replaces it
    bool IsCleared = false;
    bool IsLoading = false;

    // This try at the level: the board as the level document has it (before the shuffle), the
    // moves since the shuffle and the fewest that would have solved it.
    BoardState Solution;
    MoveHistory History;
    int ParMoves = 0;
    double PlaySeconds = 0; // in play since the shuffle, dialogs left out
    // The kept record of the selected level (Classic only; none otherwise).
    LevelRecord Record() const;

    void DoLoadLevel(int level);
    void DoRetryLevel();
    void DoPrevLevel();
    void DoNextLevel();
    void DoExitMain();
    // Leaves for the level select (the level number's button); its back comes here again.
    void DoLevelSelect();
    void DoOption();
    void DoShare();
    // A daily entered from the title whose day is already cleared shows that clear: the board
    // solved, its kept result and the share, instead of a fresh board. A retry or a calendar day
    // plays again.
    bool ShowsDoneDay() const { return doneDay_; }
    // The daily: the result of this try (or of the done day), its share text, and the share of it.
    DailyResult Result() const;
    std::string ResultShareText() const;
    void DoShareResult();
    void DoCalendar();
    // Plays the board of a calendar day.
    void DoLoadDay(Date day);
    void DoMore();
    // Turns the last moved tile back, a quarter turn anticlockwise a tap (a hint's turns at once).
    void DoUndo();
    // Turns one wrong tile to its solved place (see ChooseHint), with a brief glow.
    void DoHint();
    // Whether the buttons would do anything now: a board in play, no clear, no load, no dialog
    // over it, and for undo a move to take back.
    bool CanUndo() const;
    bool CanHint() const;
    void AllLevelCleared();
    void UpdateLevelInfo();
    // The goal count: closed shapes of the level's shapes ("2 / 5"), the ring filled once all are.
    void UpdateGoalCount(int closed, int total, bool allClosed);

    void ShowConnectAlert();
    void HideConnectAlert(bool init);
    // The board found itself cleared.
    void ClearEvent();
    void ShowClearElements();
    void HideClearElements();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyModeLayout();
    void ShowClearButton();
    bool InPlay() const;
    bool AnyTileMoving() const;
    void OnPlayerTurn(std::size_t index);
    void UpdateMovesText();
    void SaveClearRecord();

    // Turns a tile back for the last move of the history, if there is one.
    void TakeBackLast();

    // Shows the loaded board as the day's clear, without a new one.
    void ShowDoneDay(BoardBase& board);

    bool entering_ = true;                  // the first load since the screen opened
    bool doneDay_ = false;                  // the board on screen is the done day's
    std::optional<DailyResult> keptResult_; // the done day's result, when one was kept
    bool parPending_ = false;
    static constexpr int kMaxQueuedUndos = 3; // as many as a turning tile keeps taps
    int pendingUndos_ = 0;                    // undo presses waiting for the board to hold still
    PlayTally tally_; // moves, hints and time for the player's record, not yet written
    static constexpr double kMostTimeAGap = 60;
    double lastUpdate_ = 0;
    double lastTick_ = 0;
    void ProcessLoadLevel(int level);
    void FinishLoad();
};

} // namespace Brisvan
