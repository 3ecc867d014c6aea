// The sliding knob of a toggle: it stands at the right end of its travel when on and at the left
// end when off, in the colour opposite to the body under it, and follows the theme.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Event.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace Brisvan {

// A toggle part's subscription to the theme-changed event while it is active: taken in OnEnable
// when a theme manager exists then, dropped in OnDisable.
class ThemeFollower {
public:
    template <class T> void Follow(T* owner) {
        Subscribe([self = engine::HandleTo(owner)] {
            if (T* o = self.Get()) o->OnUpdateTheme();
        });
    }
    void Stop();

private:
    void Subscribe(Event::Handler handler);
    Event::Token token_ = 0;
};

class ToggleSwitch : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kColorSeconds = 0.3f;

    engine::Handle<engine::RectTransform> rect; // taken by Init
    engine::Handle<engine::Image> img;          // taken by Init
    engine::Vec2 offPosition{0, 0};             // computed by Init
    engine::Vec2 onPosition{0, 0};
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{1, 1, 1, 1};
    bool isOn = false;

    // Takes the knob's rectangle and image; the knob must stand at its laid-out position, the
    // middle of its travel, and the travel is one knob width.
    void Init();
    void UpdateState(bool value, bool isInit);
    // At once, or a 0.3 s slide with an overshoot; a slide already running stops where it is.
    void UpdatePosition(engine::Vec2 pos, bool isInit);
    void UpdateColor(bool ison, bool isInit);
    void OnUpdateTheme();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ThemeFollower theme_;
};

} // namespace Brisvan
