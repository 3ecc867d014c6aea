/*
 * Keeps a switch's stored state, its knob and its body colour in step: Init and Toggle both go
 * through UpdateState, which stores the value, passes it to the knob and then colours the body.
 * Until Init has taken the image, UpdateColor returns early, so a theme change only refreshes the
 * two stored colours.
 */
#include "game/ui/ToggleButton.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/Instance.h"
#include "game/settings/ThemeManager.h"

namespace Brisvan {

void ToggleButton::Awake() {
    CommonButton::Awake();
    OnUpdateTheme(); // colours only: the body is taken by Init
}

void ToggleButton::OnEnable() {
    theme_.Follow(this);
}

void ToggleButton::OnDisable() {
    theme_.Stop();
}

void ToggleButton::Init(bool value) {
    img = engine::HandleTo(GetComponent<engine::Image>());
    if (ToggleSwitch* knob = token.Get()) knob->Init();
    UpdateState(value, true);
}

void ToggleButton::UpdateState(bool value, bool isInit) {
    IsOn = value;
    if (ToggleSwitch* knob = token.Get()) knob->UpdateState(value, isInit);
    UpdateColor(value ? onColor : offColor, isInit);
}

bool ToggleButton::Toggle() {
    IsOn = !IsOn;
    UpdateState(IsOn, false);
    return IsOn;
}

void ToggleButton::UpdateColor(engine::Color color, bool isInit) {
    engine::Image* body = img.Get();
    if (!body) return;
    if (isInit) {
        body->color = color;
        return;
    }
    // An earlier fade on the body is ended first, so that two never drive its colour at once.
    engine::StopAnimations(*body);
    engine::ColorTo(*body, color, kColorSeconds);
}

void ToggleButton::OnUpdateTheme() {
    // A switch that is on shows the other theme's colour.
    WithInstance<ThemeManager>([this](ThemeManager& theme) {
        onColor = theme.GetDefaultColor(true);
        offColor = theme.GetDefaultColor(false);
    });
    UpdateColor(IsOn ? onColor : offColor, false);
}

} // namespace Brisvan
