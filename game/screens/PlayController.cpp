#include "game/screens/PlayController.h"

#include "engine/anim/Tweens.h"
#include "engine/scene2d/Camera.h"
#include "game/board/ClearEvent.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/screens/TutorialController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"

namespace Brisvan {

void PlayController::ShowConnectAlert() {
    if (engine::Text* alert = ConnectAlertText.Get()) engine::FadeTo(*alert, 1, 0.3f);
}

void PlayController::HideConnectAlert(bool init) {
    engine::Text* alert = ConnectAlertText.Get();
    if (!alert) return;
    if (init)
        alert->color.a = 0;
    else
        engine::FadeTo(*alert, 0, 0.3f).SetDelay(1.5f);
}

void PlayController::ClearEvent() {
    if (WithInstanceOr<GameManager>(GameMode::None, [](GameManager& g) { return g.SelectedMode; }) == GameMode::Classic)
        WithInstance<LevelManager>([](LevelManager& levels) { levels.SetSavedClassicLevel(levels.SelectedClassicLevel); });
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
