#include "game/screens/PlayController.h"

#include "engine/anim/Tweens.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Localization.h"
#include "game/board/BoardBase.h"
#include "game/board/ClassicSlot.h"
#include "game/board/ClearEvent.h"
#include "game/board/SlotBase.h"
#include "game/core/TextFormat.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSequence.h"
#include "game/screens/TransitionController.h"
#include "game/screens/TutorialController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/ui/MessageController.h"
#include "game/ui/OptionController.h"
#include "utility/common/Common.h"
#include "utility/save/SaveData.h"

namespace Brisvan {
namespace {

int Selected() {
    return WithInstanceOr<LevelManager>(0, [](LevelManager& l) { return l.SelectedLevel(); });
}

bool IsClassic() {
    return GameManager::CurrentMode() == GameMode::Classic;
}

} // namespace

void PlayController::ApplyModeLayout() {
    const GameMode mode = GameManager::CurrentMode();
    // The ring of levels is Classic's; the daily's days come from its calendar, and the endless
    // run only goes on, by the next button of a clear.
    for (auto* ring : {&PrevButton, &NextButton})
        if (engine::Object* button = ring->Get())
            button->SetActive(mode == GameMode::Classic || mode == GameMode::None);
    if (engine::Object* calendar = CalendarButton.Get()) calendar->SetActive(mode == GameMode::Daily);
    // Those two have no ring of levels in the top bar: a way back to the title in its place.
    if (engine::Object* back = BackButton.Get())
        back->SetActive(mode == GameMode::Daily || mode == GameMode::Endless);
}

void PlayController::ShowClearButton() {
    const bool daily = GameManager::CurrentMode() == GameMode::Daily;
    if (engine::Object* next = ClearNextButton.Get()) next->SetActive(!daily);
    if (engine::Object* share = ClearShareButton.Get()) share->SetActive(daily);
}

void PlayController::ResultClosed() {
    if (IsCleared && !IsLoading) ShowClearButton();
}

void PlayController::Start() {
    lastUpdate_ = GetRuntime().GetTime().Now();
    ApplyModeLayout();
    if (engine::Object* share = ClearShareButton.Get()) share->SetActive(false);
    if (engine::Object* next = ClearNextButton.Get()) next->SetActive(false);
    if (engine::Object* goal = GoalCountGroup.Get()) goal->SetActive(false);
    WithInstance<TutorialController>([](TutorialController& t) { t.Init(); });
    DoLoadLevel(Selected());
}

void PlayController::DoLoadLevel(int level) {
    if (IsLoading) return;
    if (engine::Object* next = ClearNextButton.Get()) next->SetActive(false);
    if (engine::Object* share = ClearShareButton.Get()) share->SetActive(false);
    IsLoading = true;
    TransitionController* cover = TransitionController::Instance();
    const auto continuation = [self = engine::HandleTo(this), level] {
        PlayController* play = self.Get();
        if (!play) return;
        WithInstance<LevelManager>([level](LevelManager& l) { l.SetSelectedLevel(level); });
        if (const GameManager* game = GameManager::Instance(); game && IsClassic())
            game->TellPlayingLevel(level);
        play->UpdateLevelInfo();
        if (Brisvan::ClearEvent* effect = play->ClearEffect.Get()) effect->Hide(false);
        // The tutorial pages belong to Classic's levels; the other modes' numbers are no level of it.
        const int page = IsClassic() || GameManager::CurrentMode() == GameMode::None ? level : -1;
        WithInstance<TutorialController>([page](TutorialController& t) { t.UpdateTutorial(page); });
        play->ProcessLoadLevel(level);
    };
    if (cover)
        cover->Show(false, continuation);
    else
        continuation(); // no cover: load in view rather than never
}

void PlayController::ProcessLoadLevel(int level) {
    if (BoardBase* old = CurrentBoard.Get()) GetRuntime().Destroy(&old->GetObject());
    CurrentBoard.Reset();
    // A clear's pull-back and pops must not outlive their board: stopped, without their endings.
    if (engine::Camera* camera = engine::Camera::Main()) engine::StopAnimations(*camera);
    // The pull-back may have ended while the cover came in, and shown the next button then.
    if (engine::Object* next = ClearNextButton.Get()) next->SetActive(false);
    if (engine::Object* share = ClearShareButton.Get()) share->SetActive(false);
    for (auto& handle : ClearElements)
        if (engine::Object* element = handle.Get()) engine::StopAnimations(element->transform);
    HideConnectAlert(true);
    // A retry, a next or a previous is a new try: nothing of the last one to take back.
    tally_.Write(); // the last try's share of the record
    History = {};
    Solution = {};
    ParMoves = 0;
    PlaySeconds = 0;
    parPending_ = false;
    pendingUndos_ = 0;
    // Only coming from the title shows a done day; any later load plays.
    const bool entering = std::exchange(entering_, false);
    const LevelManager* levels = LevelManager::Instance();
    const bool done = entering && GameManager::CurrentMode() == GameMode::Daily && levels &&
                      levels->Daily.IsTodaySelected() && levels->Daily.IsDayCleared(levels->Daily.Selected());
    doneDay_ = false;
    keptResult_.reset();
    if (engine::Text* caption = ClearCaptionText.Get())
        caption->text = GetRuntime().GetServices().Text("Play_Cleared");
    UpdateMovesText();
    BoardBase* board = WithInstanceOr<LevelManager, BoardBase*>(
        nullptr, [level](LevelManager& l) { return l.PlaceBoard(level); });
    if (!board) {
        // The level-load message is up: uncover it and open the gate, so previous, options and
        // exit still work.
        FinishLoad();
        return;
    }
    CurrentBoard = engine::HandleTo(board);
    board->GetObject().SetParent(GetObject().Parent());
    Solution = board->State(); // the document as it came: solved
    board->keepSolved = done;
    board->Init();
    if (done) {
        ShowDoneDay(*board);
        FinishLoad();
        return;
    }
    // The shuffle's turns land when their (instant) animations end: par waits for a still board.
    parPending_ = true;
    board->PlayerTurned = [self = engine::HandleTo(this)](std::size_t index) {
        if (PlayController* play = self.Get()) play->OnPlayerTurn(index);
    };
    UpdateMovesText();
    if (Brisvan::ClearEvent* effect = ClearEffect.Get()) effect->Hide(true);
    UpdateGoalCount(0, board->shapecount, false); // the board tells the rest once it has shuffled
    HideClearElements();
    FinishLoad();
}

void PlayController::ShowDoneDay(BoardBase& board) {
    doneDay_ = true;
    if (const LevelManager* levels = LevelManager::Instance())
        keptResult_ = levels->Daily.KeptResult(levels->Daily.Selected());
    if (keptResult_) ParMoves = keptResult_->Par;
    // As the clear left it: the tiles in the clear colour, the board pulled back, its caption and
    // the share in their places; no celebration, nothing counted again.
    IsCleared = true;
    for (const auto& handle : board.Slots)
        if (SlotBase* slot = handle.Get()) slot->ClearEffect();
    if (engine::Camera* camera = engine::Camera::Main()) camera->orthographicSize += kClearPullBack;
    if (engine::Text* caption = ClearCaptionText.Get())
        caption->text = GetRuntime().GetServices().Text("Daily_TodayDone");
    UpdateMovesText();
    // With the day's card to come, its share waits for the card to go (ResultClosed).
    if (!keptResult_ || !ShowResult) ShowClearButton();
    ShowClearElements();
}

void PlayController::FinishLoad() {
    const auto finish = [self = engine::HandleTo(this)] {
        PlayController* play = self.Get();
        if (!play) return;
        if (play->CurrentBoard && !play->doneDay_)
            if (engine::Object* goal = play->GoalCountGroup.Get()) goal->SetActive(true);
        play->IsLoading = false;
        if (play->keptResult_ && play->ShowResult) play->ShowResult(*play->keptResult_);
    };
    if (TransitionController* cover = TransitionController::Instance())
        cover->Hide(false, finish);
    else
        finish();
}

void PlayController::DoRetryLevel() {
    DoLoadLevel(Selected());
}

void PlayController::DoPrevLevel() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels ||
        (GameManager::CurrentMode() != GameMode::Classic && GameManager::CurrentMode() != GameMode::None))
        return;
    DoLoadLevel(
        LevelSequence::PrevLevel(levels->SelectedLevel(), levels->SavedLevel(), levels->LevelCount()));
}

void PlayController::DoNextLevel() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    if (GameManager::CurrentMode() == GameMode::Endless)
        return DoLoadLevel(levels->SavedLevel() + 1);          // the board after the clears
    if (GameManager::CurrentMode() == GameMode::Daily) return; // the calendar picks the days
    const std::optional<int> next =
        LevelSequence::NextLevel(levels->SelectedLevel(), levels->SavedLevel(), levels->LevelCount());
    if (next)
        DoLoadLevel(*next);
    else
        AllLevelCleared(); // only once every level is cleared
}

void PlayController::DoExitMain() {
    if (const GameManager* game = GameManager::Instance()) game->TellPlayingLevel(std::nullopt);
    TransitionController::LoadSceneCovered("MainScene");
}

void PlayController::DoLevelSelect() {
    if (IsLoading) return;
    // The level select lists Classic's levels; the daily's date opens its own calendar instead,
    // and the endless run has no levels to pick.
    if (GameManager::CurrentMode() == GameMode::Daily) return DoCalendar();
    if (GameManager::CurrentMode() != GameMode::Classic) return;
    // A reload on the level select shows the title, as it does for any screen but play.
    if (GameManager* game = GameManager::Instance()) {
        game->TellPlayingLevel(std::nullopt);
        game->LevelSelectFrom = "PlayScene";
    }
    TransitionController::LoadSceneCovered("LevelScene");
}

void PlayController::DoOption() {
    WithInstance<OptionController>([](OptionController& o) { o.Open(nullptr); });
}
void PlayController::DoShare() {
    // A cleared daily shares its result; anything else shares the game.
    if (IsCleared && GameManager::CurrentMode() == GameMode::Daily) return DoShareResult();
    WithInstance<OptionController>([](OptionController& o) { o.Share(); });
}
DailyResult PlayController::Result() const {
    if (doneDay_ && keptResult_) return *keptResult_;
    DailyResult result;
    if (const LevelManager* levels = LevelManager::Instance()) result.Day = levels->Daily.Selected();
    if (const BoardBase* board = CurrentBoard.Get()) {
        result.Width = board->horizontal;
        result.Height = board->vertical;
    }
    result.Moves = History.Count();
    result.Par = ParMoves;
    result.Seconds = static_cast<int>(PlaySeconds);
    result.Hints = History.Hints;
    return result;
}

std::string PlayController::ResultShareText() const {
    const engine::Services& services = GetRuntime().GetServices();
    const std::string title =
        WithInstanceOr<GameManager, std::string>("", [](GameManager& g) { return g.GameTitle(); });
    const std::string link =
        WithInstanceOr<GameManager, std::string>("", [](GameManager& g) { return g.GameURL(); });
    std::string text = DailyShareText(services.Text("Daily_Share"), title, Result());
    if (!link.empty()) text += "\n" + link;
    return text;
}

void PlayController::DoShareResult() {
    if (!IsCleared || GameManager::CurrentMode() != GameMode::Daily) return;
    const std::string text = ResultShareText();
    WithInstance<OptionController>([&](OptionController& o) { o.ShareMessage(text); });
}

void PlayController::DoCalendar() {
    if (GameManager::CurrentMode() != GameMode::Daily || IsLoading) return;
    if (ShowCalendar) ShowCalendar();
}

void PlayController::DoLoadDay(Date day) {
    if (GameManager::CurrentMode() != GameMode::Daily) return;
    DoLoadLevel(DateNumber(day));
}

void PlayController::DoMore() {
    WithInstance<OptionController>([](OptionController& o) { o.Moreapps(); });
}

bool PlayController::InPlay() const {
    if (IsLoading || IsCleared || !CurrentBoard) return false;
    const bool dialog =
        WithInstanceOr<OptionController>(false, [](OptionController& o) { return o.IsOpen; }) ||
        WithInstanceOr<MessageController>(false, [](MessageController& m) { return m.IsMessageOn(); });
    return !dialog;
}

bool PlayController::AnyTileMoving() const {
    const BoardBase* board = CurrentBoard.Get();
    if (!board) return false;
    for (const auto& handle : board->Slots)
        if (const SlotBase* s = handle.Get(); s && s->IsMoving) return true;
    return false;
}

bool PlayController::CanUndo() const {
    // A turn still running may be a tap whose move is not in the history yet: an undo waits for it.
    const bool left = History.Moves.size() > static_cast<std::size_t>(pendingUndos_);
    return InPlay() && (left || AnyTileMoving());
}
bool PlayController::CanHint() const {
    return InPlay();
}

void PlayController::DoUndo() {
    if (!CanUndo()) return;
    // A tile still turning finishes first (the move it makes is not in the history yet): the undo
    // waits its turn, as a tap on a turning tile does.
    if (AnyTileMoving()) {
        pendingUndos_ = std::min(pendingUndos_ + 1, kMaxQueuedUndos);
        return;
    }
    TakeBackLast();
}

void PlayController::TakeBackLast() {
    const std::optional<Move> last = History.TakeBack();
    if (!last) return;
    UpdateMovesText();
    if (BoardBase* board = CurrentBoard.Get()) board->AidTurn(last->Index, -last->Steps, nullptr);
}

void PlayController::DoHint() {
    if (!CanHint() || AnyTileMoving()) return;
    BoardBase* board = CurrentBoard.Get();
    const std::optional<std::size_t> pick = ChooseHint(board->State(), Solution);
    if (!pick) return;
    const int steps = TurnsBetween(board->State()[*pick].Flags, Solution[*pick].Flags).value_or(0);
    // Counted before the turn ends, so a clear the hint makes sees it.
    History.Record({*pick, steps, true});
    tally_.AddHint();
    UpdateMovesText();
    const auto slot = engine::HandleTo(dynamic_cast<ClassicSlot*>(board->Slots[*pick].Get()));
    if (!board->AidTurn(*pick, steps, [slot] {
            if (ClassicSlot* s = slot.Get()) s->Glow();
        }))
        History.TakeBack(); // nothing turned: no move
    UpdateMovesText();
}

void PlayController::OnPlayerTurn(std::size_t index) {
    History.Record({index, 1, false});
    tally_.AddMove();
    UpdateMovesText();
}

LevelRecord PlayController::Record() const {
    if (!IsClassic()) return {};
    const int level = Selected();
    using namespace Orvik::Save;
    return {SaveData::GetInt(LevelKey(kBestMovesClassicPrefix, level), 0),
            SaveData::GetBool(LevelKey(kPerfectClassicPrefix, level), false)};
}

void PlayController::SaveClearRecord() {
    if (!IsClassic()) return;
    const int level = Selected();
    const LevelRecord kept = Record();
    const LevelRecord now = Brisvan::RecordClear(kept, History.Count(), ParMoves, History.Hints);
    using namespace Orvik::Save;
    if (now.BestMoves != kept.BestMoves)
        SaveData::SetInt(LevelKey(kBestMovesClassicPrefix, level), now.BestMoves);
    if (now.Perfect != kept.Perfect) SaveData::SetBool(LevelKey(kPerfectClassicPrefix, level), now.Perfect);
}

void PlayController::UpdateMovesText() {
    engine::Text* text = MovesText.Get();
    if (!text) return;
    if (!CurrentBoard) {
        text->text.clear();
        return;
    }
    const engine::Services& services = GetRuntime().GetServices();
    if (doneDay_ && !keptResult_) { // cleared before its result was kept: nothing to tell
        text->text.clear();
        return;
    }
    const int moves = doneDay_ ? keptResult_->Moves : History.Count();
    const int best = Record().BestMoves; // 0: none (never cleared without hints, or not Classic)
    if (!IsCleared) {
        std::string line = FormatNumbers(services.Text(moves == 1 ? "Play_MovesOne" : "Play_Moves"), {moves});
        // What to aim at, beside the moves: par once the shuffle has settled, the best once there is one.
        const bool hasPar = !parPending_ && ParMoves > 0;
        if (hasPar && best > 0)
            line += " · " + FormatNumbers(services.Text("Play_ParBest"), {ParMoves, best});
        else if (hasPar)
            line += " · " + FormatNumbers(services.Text("Play_Par"), {ParMoves});
        else if (best > 0)
            line += " · " + FormatNumbers(services.Text("Play_Best"), {best});
        text->text = line;
        return;
    }
    std::string line = best > 0 ? FormatNumbers(services.Text("Play_ClearMoves"), {moves, ParMoves, best})
                                : FormatNumbers(services.Text("Play_ClearMovesPar"), {moves, ParMoves});
    if (IsPerfectClear(moves, ParMoves, doneDay_ ? keptResult_->Hints : History.Hints))
        line += " · " + services.Text("Play_Perfect");
    text->text = line;
}

void PlayController::Update() {
    if (parPending_ && CurrentBoard && !AnyTileMoving()) {
        parPending_ = false;
        ParMoves = Par(CurrentBoard->State(), Solution).value_or(0);
        UpdateMovesText();
    }
    // Waiting undos go one at a time, each once the board holds still; a clear or a dialog drops them.
    if (pendingUndos_ > 0 && !InPlay()) pendingUndos_ = 0;
    if (pendingUndos_ > 0 && !AnyTileMoving()) {
        --pendingUndos_;
        TakeBackLast();
    }
    // From the clock, not the frames' deltas: a desktop asleep while the player thinks still counts.
    const double now = GetRuntime().GetTime().Now();
    if (InPlay()) PlaySeconds += now - lastTick_;
    lastTick_ = now;
    if (engine::Button* undo = UndoButton.Get()) undo->interactable = CanUndo();
    if (engine::Button* hint = HintButton.Get()) hint->interactable = CanHint();
    // For the record a longer gap than a minute is someone away, not playing.
    if (CurrentBoard && !IsLoading) tally_.AddTime(std::min(now - lastUpdate_, kMostTimeAGap));
    lastUpdate_ = now;
}

void PlayController::OnDestroy() {
    tally_.Write(); // leaving the screen, or the game
}

void PlayController::AllLevelCleared() {
    // Without the other apps' link there is nothing to ask: the box only says so.
    if (!WithInstanceOr<GameManager, bool>(false, [](GameManager& g) { return g.CanShowMore(); })) {
        const std::string done = GetRuntime().GetServices().Text("Comment_AllLevelCleared_Done");
        WithInstance<MessageController>(
            [&](MessageController& m) { m.ShowMessage(MessageBoxType::Single, done); });
        return;
    }
    const std::string text = GetRuntime().GetServices().Text("Comment_AllLevelCleared");
    const auto self = engine::HandleTo(this);
    WithInstance<MessageController>([&](MessageController& m) {
        m.ShowMessage(
            MessageBoxType::Double, text,
            [self] {
                WithInstance<GameManager>([](GameManager& g) { Orvik::Common::OpenUrl(g.StoreURL()); });
                if (self) self->DoExitMain();
            },
            nullptr); // the way out only closes the box: the player stays on the level
    });
}

void PlayController::UpdateLevelInfo() {
    const GameMode mode = GameManager::CurrentMode();
    const engine::Services& services = GetRuntime().GetServices();
    LevelManager* levels = LevelManager::Instance();
    if (engine::Text* info = LevelInfoText.Get()) {
        if (mode == GameMode::Daily && levels) {
            info->text = FormatDate(levels->Daily.Selected());
            info->fontSize = kDateFontSize;
        } else {
            info->text = std::to_string(Selected());
            info->fontSize = kLevelFontSize;
        }
    }
    engine::Text* caption = ModeInfoText.Get();
    if (!caption) return;
    if (mode == GameMode::Daily && levels) {
        const int streak = levels->Daily.CurrentStreak();
        const char* key = streak == 0 ? "Daily_StreakNone" : streak == 1 ? "Daily_StreakOne" : "Daily_Streak";
        caption->text = FormatNumbers(services.Text(key), {streak});
        // A past day is played for itself: say so, so nobody waits for it to count.
        if (!levels->Daily.IsTodaySelected()) caption->text = services.Text("Daily_PastDay");
    } else if (mode == GameMode::Endless) {
        caption->text = services.Text("Mode_Endless");
    } else {
        caption->text.clear();
    }
}

void PlayController::UpdateGoalCount(int closed, int total, bool allClosed) {
    if (engine::Text* goal = GoalCountText.Get())
        goal->text = std::to_string(closed) + " / " + std::to_string(total);
    if (engine::Object* fill = GoalRingFill.Get()) fill->SetActive(allClosed);
}

void PlayController::ShowConnectAlert() {
    engine::Text* alert = ConnectAlertText.Get();
    if (!alert) return;
    engine::StopAnimations(*alert); // a hide still waiting on its pause must not fade it out later
    engine::FadeTo(*alert, 1, 0.3f);
}

void PlayController::HideConnectAlert(bool init) {
    engine::Text* alert = ConnectAlertText.Get();
    if (!alert) return;
    engine::StopAnimations(*alert); // the last call wins
    if (init)
        alert->color.a = 0;
    else
        engine::FadeTo(*alert, 0, 0.3f).SetDelay(1.5f);
}

void PlayController::ClearEvent() {
    // Classic raises its progress, the daily marks its day (and the streak) and keeps its result,
    // the run counts a board: with the record and the totals, one write, so a kill keeps all of
    // the clear or none of it.
    {
        Orvik::Save::SaveBatch batch;
        WithInstance<LevelManager>(
            [](LevelManager& levels) { levels.SetSavedLevel(levels.SelectedLevel()); });
        if (GameManager::CurrentMode() == GameMode::Daily)
            WithInstance<LevelManager>([this](LevelManager& levels) { levels.Daily.KeepResult(Result()); });
        SaveClearRecord();
        tally_.Write();
    }
    UpdateMovesText();
    UpdateLevelInfo(); // the daily's streak may have grown
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::SizeTo(*camera, camera->orthographicSize + kClearPullBack, 2)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self = engine::HandleTo(this)] {
                PlayController* play = self.Get();
                if (!play || play->IsLoading) return; // left for another level meanwhile
                play->ShowClearElements();
                // The daily's card carries its own share; the one of the screen waits until the
                // card has gone, so nothing peeks out under it.
                if (GameManager::CurrentMode() == GameMode::Daily && play->ShowResult)
                    play->ShowResult(play->Result());
                else
                    play->ShowClearButton();
            });
    }
    if (Brisvan::ClearEvent* effect = ClearEffect.Get()) effect->Show(nullptr);
    HideConnectAlert(true);
    WithInstance<TutorialController>([](TutorialController& t) { t.ShowClearEvent(); });
    if (engine::Object* goal = GoalCountGroup.Get()) goal->SetActive(false);
    WithInstance<AudioManager>([](AudioManager& audio) {
        audio.TinyMusicVolume(); // the music ducks while the clear plays
        audio.PlayAudio(AudioSourceClip::Clear);
    });
    WithInstance<HapticManager>([](HapticManager& haptic) { haptic.PlayHaptic(HapticType::CLEAR); });
}

void PlayController::ShowClearElements() {
    for (std::size_t i = 0; i < ClearElements.size(); ++i) {
        engine::Object* element = ClearElements[i].Get();
        if (!element) continue;
        engine::StopAnimations(element->transform);
        engine::ScaleTo(element->transform, {1, 1, 1}, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(i) * 0.15f);
    }
}

void PlayController::HideClearElements() {
    for (auto& handle : ClearElements)
        if (engine::Object* element = handle.Get()) element->transform.localScale = {0, 0, 0};
}

} // namespace Brisvan
