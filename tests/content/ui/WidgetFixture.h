// A headless runtime with the settings managers (and a button sound), a main camera and one
// screen canvas, plus presses through the engine's UI hit test as a player makes them.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "content/Palette.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/AudioManager.h"
#include "tests/game/settings/SettingsFixture.h"

namespace widgets_test {

using settings_test::ColorNear;

inline std::shared_ptr<const engine::AudioClip> Tick(std::string name, double seconds = 0.02) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 8000;
    clip->samples.assign(static_cast<std::size_t>(std::lround(seconds * clip->sampleRate)), 0.25f);
    return clip;
}

class WidgetFixture : public settings_test::SettingsFixture {
protected:
    WidgetFixture() {
        managers.audio->buttonClip = Tick("button");
        managers.audio->Initialize();
        camera = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = Brisvan::Palette::DefaultLight;
        canvasObject = rt.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    engine::Object* Build(const engine::Template& tpl, engine::Object* parent = nullptr) {
        return rt.Instantiate(tpl, parent ? parent : canvasObject);
    }

    // A press and its release at the element's centre, as one quick click.
    void Tap(const engine::RectTransform& rect) {
        const engine::Vec2 at = rect.ScreenCenter();
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, at});
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, at});
        Step(2);
    }
    void PressDown(engine::Vec2 at) {
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, at});
        Step();
    }
    void Release(engine::Vec2 at) {
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, at});
        Step();
    }

    int ButtonSounds() { return backend.Audio().PlayCount("button"); }

    engine::Camera* camera = nullptr;
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace widgets_test
