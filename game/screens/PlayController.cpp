#include "game/screens/PlayController.h"

#include "engine/anim/Tweens.h"

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Localization.h"
#include "game/board/BoardBase.h"
#include "game/board/ClearEvent.h"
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

namespace Brisvan {
namespace {

int Selected() {
    return WithInstanceOr<LevelManager>(0, [](LevelManager& l) { return l.SelectedLevel(); });
}

} // namespace

void PlayController::Start() {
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
    for (auto& handle : ClearElements)
        if (engine::Object* element = handle.Get()) engine::StopAnimations(element->transform);
    HideConnectAlert(true);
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
    board->Init();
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
    TransitionController::LoadSceneCovered("MainScene");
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
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::SizeTo(*camera, camera->orthographicSize + 0.5f, 2)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self = engine::HandleTo(this)] {
                PlayController* play = self.Get();
                if (!play) return;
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
