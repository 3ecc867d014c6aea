#include "game/settings/ThemedComponents.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brisvan {
namespace {

// Red, green and blue go to the palette; alpha is left to whoever fades the element, so a fade
// running at the same time is not frozen at the value it had when the theme changed.

template <class Target>
engine::Tween Recolour(Target* target, const std::optional<ThemeBase::ThemeTarget>& wanted) {
    if (!target || !wanted) return {};
    if (wanted->duration <= 0) { // a catch-up: on screen in the current theme from its first frame
        target->color = wanted->color.WithAlpha(target->color.a);
        return {};
    }
    return engine::AnimateColor(
        *target, [target] { return target->color; },
        [target](engine::Color c) { target->color = c.WithAlpha(target->color.a); },
        wanted->color.WithAlpha(target->color.a), wanted->duration);
}

} // namespace

void CameraColor::OnUpdateTheme() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const auto wanted = DefaultTarget();
    if (!wanted) return;
    if (wanted->duration <= 0)
        camera->backgroundColor = wanted->color;
    else
        Track(engine::BackgroundTo(*camera, wanted->color, wanted->duration));
}

void ImageColor::OnUpdateTheme() {
    if (auto* target = GetComponent<engine::Image>()) Track(Recolour(target, DefaultTarget()));
}
void ImageClearColor::OnUpdateTheme() {
    if (auto* target = GetComponent<engine::Image>()) Track(Recolour(target, ClearTarget()));
}
void SpriteColor::OnUpdateTheme() {
    if (auto* target = GetComponent<engine::SpriteRenderer>()) Track(Recolour(target, DefaultTarget()));
}
void SpriteClearColor::OnUpdateTheme() {
    if (auto* target = GetComponent<engine::SpriteRenderer>()) Track(Recolour(target, ClearTarget()));
}
void TextColor::OnUpdateTheme() {
    if (auto* target = GetComponent<engine::Text>()) Track(Recolour(target, DefaultTarget()));
}
void TextClearColor::OnUpdateTheme() {
    if (auto* target = GetComponent<engine::Text>()) Track(Recolour(target, ClearTarget()));
}
void TextAlertColor::OnUpdateTheme() {
    if (auto* target = GetComponent<engine::Text>()) Track(Recolour(target, AlertTarget()));
}

} // namespace Brisvan
