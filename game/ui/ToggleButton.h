// An on/off switch on a button: the pill body shows the state in its colour (the other theme's
// colour when on), its knob slides to the end of the state, and both follow the theme. The
// press itself is wired by the dialog that owns the switch; it calls Toggle or UpdateState.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/CommonButton.h"
#include "game/ui/ToggleSwitch.h"

namespace engine {
class Image;
}

namespace Brisvan {

class ToggleButton : public CommonButton {
public:
    static constexpr float kColorSeconds = 0.3f;

    engine::Handle<ToggleSwitch> token; // the knob (scene data; may be absent)
    engine::Handle<engine::Image> img;  // the body, taken by Init
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{1, 1, 1, 1};
    bool IsOn = false;

    // Takes the body and the knob's ends, and shows `value` without animation.
    void Init(bool value);
    void UpdateState(bool value, bool isInit);
    // Flips the state with animation; the new state.
    bool Toggle();
    void UpdateColor(engine::Color color, bool isInit);
    void OnUpdateTheme();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ThemeFollower theme_;
};

} // namespace Brisvan
