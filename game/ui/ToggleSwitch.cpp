/*
 * Moves a toggle's knob between two ends and colours it for the state, at once or animated, and
 * holds the theme subscription that both toggle parts use. Init has to come before UpdateState,
 * because the ends are measured and the image is taken there; without them, position and colour
 * changes return early. A theme change picks new colours and fades to the one for the current
 * state.
 */
#include "game/ui/ToggleSwitch.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Instance.h"
#include "game/settings/ThemeManager.h"

namespace Brisvan {

void ThemeFollower::Subscribe(Event::Handler handler) {
    // Only a manager that exists now: one that appears later does not pick the element up.
    if (ThemeManager* theme = ThemeManager::Instance()) token_ = theme->OnUpdateTheme.Add(std::move(handler));
}

void ThemeFollower::Stop() {
    if (ThemeManager* theme = ThemeManager::Instance()) theme->OnUpdateTheme.Remove(token_);
    token_ = 0;
}

void ToggleSwitch::Awake() {
    OnUpdateTheme();
} // colours only: the image is taken by Init

void ToggleSwitch::OnEnable() {
    theme_.Follow(this);
}

void ToggleSwitch::OnDisable() {
    theme_.Stop();
}

void ToggleSwitch::Init() {
    img = engine::HandleTo(GetComponent<engine::Image>());
    rect = engine::HandleTo(GetComponent<engine::RectTransform>());
    if (!rect) return;
    const engine::Vec2 p = rect->anchoredPosition;
    const float w = rect->sizeDelta.x;
    // Half a width each way from the middle: at x 100 with a width of 40, off is 80 and on is 120.
    // Measuring a knob that already stands at 120 would shift the ends to 100 and 140.
    offPosition = {p.x - 0.5f * w, p.y};
    onPosition = {p.x + 0.5f * w, p.y};
}

void ToggleSwitch::UpdateState(bool value, bool isInit) {
    isOn = value;
    UpdatePosition(value ? onPosition : offPosition, isInit);
    UpdateColor(value, isInit);
}

void ToggleSwitch::UpdatePosition(engine::Vec2 pos, bool isInit) {
    engine::RectTransform* knob = rect.Get();
    if (!knob) return;
    // Stopped for the instant placement too, or a running slide would carry the knob away again.
    engine::StopAnimations(*knob);
    if (isInit)
        knob->anchoredPosition = pos;
    else
        engine::AnchorTo(*knob, pos, kSlideSeconds).SetEase(engine::Ease::OutBack);
}

void ToggleSwitch::UpdateColor(bool ison, bool isInit) {
    engine::Image* image = img.Get();
    if (!image) return;
    const engine::Color colour = ison ? onColor : offColor;
    if (isInit) {
        image->color = colour;
        return;
    }
    engine::StopAnimations(*image);
    engine::ColorTo(*image, colour, kColorSeconds);
}

void ToggleSwitch::OnUpdateTheme() {
    // The knob takes the colour opposite to the body under it.
    WithInstance<ThemeManager>([this](ThemeManager& theme) {
        onColor = theme.GetDefaultColor(false);
        offColor = theme.GetDefaultColor(true);
    });
    UpdateColor(isOn, false);
}

} // namespace Brisvan
