#include "game/screens/PlayController.h"

#include "engine/anim/Tweens.h"

#include <algorithm>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Localization.h"
#include "game/board/BoardBase.h"
#include "game/board/ClassicSlot.h"
#include "game/board/ClearEvent.h"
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
    return WithInstanceOr<GameManager>(GameMode::None, [](GameManager& g) { return g.SelectedMode; }) ==
           GameMode::Classic;
}

} // namespace

void PlayController::Start() {
    lastUpdate_ = GetRuntime().GetTime().Now();
    if (engine::Object* next = ClearNextButton.Get()) next->SetActive(false);
    if (engine::Object* goal = GoalCountGroup.Get()) goal->SetActive(false);
    WithInstance<TutorialController>([](TutorialController& t) { t.Init(); });
    DoLoadLevel(Selected());
}

void PlayController::DoLoadLevel(int level) {
    if (IsLoading) return;
    if (engine::Object* next = ClearNextButton.Get()) next->SetActive(false);
    IsLoading = true;
    TransitionController* cover = TransitionController::Instance();
    const auto continuation = [self = engine::HandleTo(this), level] {
        PlayController* play = self.Get();
        if (!play) return;
        WithInstance<LevelManager>([level](LevelManager& l) { l.SetSelectedLevel(level); });
        if (const GameManager* game = GameManager::Instance(); game && game->SelectedMode == GameMode::Classic)
            game->TellPlayingLevel(level);
        play->UpdateLevelInfo();
        if (Brisvan::ClearEvent* effect = play->ClearEffect.Get()) effect->Hide(false);
        WithInstance<TutorialController>([level](TutorialController& t) { t.UpdateTutorial(level); });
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
    for (auto& handle : ClearElements)
        if (engine::Object* element = handle.Get()) engine::StopAnimations(element->transform);
    HideConnectAlert(true);
    // A retry, a next or a previous is a new try: nothing of the last one to take back.
    tally_.Write(); // the last try's share of the record
    History = {};
    Solution = {};
    ParMoves = 0;
    parPending_ = false;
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
    board->Init();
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

void PlayController::FinishLoad() {
    const auto finish = [self = engine::HandleTo(this)] {
        PlayController* play = self.Get();
        if (!play) return;
        if (play->CurrentBoard)
            if (engine::Object* goal = play->GoalCountGroup.Get()) goal->SetActive(true);
        play->IsLoading = false;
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
    if (!levels) return;
    DoLoadLevel(LevelSequence::PrevLevel(levels->SelectedLevel(), levels->SavedLevel(), levels->LevelCount()));
}

void PlayController::DoNextLevel() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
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
    WithInstance<OptionController>([](OptionController& o) { o.Share(); });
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
    return InPlay() && History.CanTakeBack();
}
bool PlayController::CanHint() const {
    return InPlay();
}

void PlayController::DoUndo() {
    // A tile still turning finishes first: the move it makes is not in the history yet.
    if (!CanUndo() || AnyTileMoving()) return;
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
    const int moves = History.Count();
    if (!IsCleared) {
        text->text = FormatNumbers(services.Text(moves == 1 ? "Play_MovesOne" : "Play_Moves"), {moves});
        return;
    }
    std::string line = FormatNumbers(services.Text("Play_ClearMoves"), {moves, ParMoves, Record().BestMoves});
    if (IsPerfectClear(moves, ParMoves, History.Hints)) line += " · " + services.Text("Play_Perfect");
    text->text = line;
}

void PlayController::Update() {
    if (parPending_ && CurrentBoard && !AnyTileMoving()) {
        parPending_ = false;
        ParMoves = Par(CurrentBoard->State(), Solution).value_or(0);
    }
    if (engine::Button* undo = UndoButton.Get()) undo->interactable = CanUndo();
    if (engine::Button* hint = HintButton.Get()) hint->interactable = CanHint();
    // By the clock, which also runs on while the game sleeps for want of input (a player
    // thinking); a longer gap than a minute is someone away, not playing.
    const double now = GetRuntime().GetTime().Now();
    if (CurrentBoard && !IsLoading) tally_.AddTime(std::min(now - lastUpdate_, kMostTimeAGap));
    lastUpdate_ = now;
}

void PlayController::OnDestroy() {
    tally_.Write(); // leaving the screen, or the game
}

void PlayController::AllLevelCleared() {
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
    if (engine::Text* info = LevelInfoText.Get()) info->text = std::to_string(Selected());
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
    if (WithInstanceOr<GameManager>(GameMode::None, [](GameManager& g) { return g.SelectedMode; }) ==
        GameMode::Classic)
        WithInstance<LevelManager>(
            [](LevelManager& levels) { levels.SetSavedClassicLevel(levels.SelectedClassicLevel); });
    SaveClearRecord();
    tally_.Write();
    UpdateMovesText();
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::SizeTo(*camera, camera->orthographicSize + 0.5f, 2)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self = engine::HandleTo(this)] {
                PlayController* play = self.Get();
                if (!play || play->IsLoading) return; // left for another level meanwhile
                if (engine::Object* next = play->ClearNextButton.Get()) next->SetActive(true);
                play->ShowClearElements();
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
