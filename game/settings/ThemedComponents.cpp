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

template <class Target, class Query> void Recolour(Target* target, Query&& query) {
    if (!target) return;
    const auto wanted = query();
    if (!wanted) return;
    engine::AnimateColor(
        *target, [target] { return target->color; },
        [target](engine::Color c) { target->color = c.WithAlpha(target->color.a); },
        wanted->color.WithAlpha(target->color.a), wanted->duration);
}

} // namespace

void CameraColor::OnUpdateTheme() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    if (const auto wanted = DefaultTarget()) engine::BackgroundTo(*camera, wanted->color, wanted->duration);
}

void ImageColor::OnUpdateTheme() {
    Recolour(GetComponent<engine::Image>(), [this] { return DefaultTarget(); });
}
void ImageClearColor::OnUpdateTheme() {
    Recolour(GetComponent<engine::Image>(), [this] { return ClearTarget(); });
}
void SpriteColor::OnUpdateTheme() {
    Recolour(GetComponent<engine::SpriteRenderer>(), [this] { return DefaultTarget(); });
}
void SpriteClearColor::OnUpdateTheme() {
    Recolour(GetComponent<engine::SpriteRenderer>(), [this] { return ClearTarget(); });
}
void TextColor::OnUpdateTheme() {
    Recolour(GetComponent<engine::Text>(), [this] { return DefaultTarget(); });
}
void TextClearColor::OnUpdateTheme() {
    Recolour(GetComponent<engine::Text>(), [this] { return ClearTarget(); });
}

} // namespace Brisvan
