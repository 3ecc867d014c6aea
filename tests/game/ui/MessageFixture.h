// The settings managers plus the message host as the game builds it, a light background, and a
// player's press on a button through the UI hit test.
#pragma once

#include <cmath>
#include <string>

#include "content/ui/MessageBoxTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/AudioManager.h"
#include "game/settings/ThemeManager.h"
#include "game/ui/MessageController.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/Overlay.h"
#include "tests/game/settings/SettingsFixture.h"

namespace message_test {

inline std::shared_ptr<const engine::AudioClip> Tone(std::string name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 8000;
    for (int i = 0; i < static_cast<int>(seconds * 8000); ++i)
        clip->samples.push_back(0.3f * static_cast<float>(std::sin(i * 0.3)));
    return clip;
}

class MessageFixture : public settings_test::SettingsFixture {
protected:
    MessageFixture() {
        managers.audio->popupClip = Tone("popup", 0.15);
        managers.audio->buttonClip = Tone("button", 0.02);
        managers.audio->Initialize();
        auto* camera = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = managers.theme->GetDefaultColor(false);
        controller = Brisvan::BuildMessageController(rt);
        controller->Init();
        log.Clear();
    }

    Brisvan::MessageDialog* Current() { return controller->CurrentMessage.Get(); }
    Brisvan::Overlay& TheOverlay() { return *controller->overlay; }
    float OverlayAlpha() { return TheOverlay().img->color.a; }
    float Scale(Brisvan::MessageDialog* box) { return box->GetTransform().localScale.x; }
    std::string Label(engine::Button* button) {
        return button->GetObject().FindChild("Label")->GetComponent<engine::Text>()->text;
    }

    // A press and a release at the button's centre, one frame each, as a player's click.
    void Press(engine::Button* button) {
        const engine::Vec2 at = button->GetComponent<engine::RectTransform>()->ScreenCenter();
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, at, 0});
        Step();
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, at, 0});
        Step();
    }
    // Until a box shown now has grown in: its 0.15 s wait and 0.2 s growth.
    void WaitShown() { StepSeconds(0.4); }

    Brisvan::MessageController* controller = nullptr;
};

} // namespace message_test
