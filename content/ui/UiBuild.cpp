/*
 * Adds and fills in UI components on objects the caller supplies, and answers the scale, colour
 * and text questions that come up while a widget is built. Nothing is cached here: scale, colours
 * and text are read afresh on each call, so a caller keeps a snapshot that does not follow later
 * changes. The returned component pointers let callers adjust what was just set.
 */
#include "content/ui/UiBuild.h"

#include <algorithm>

#include "content/Palette.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/ThemeManager.h"
#include "utility/save/SaveData.h"

namespace Brisvan::Ui {

engine::RectTransform* Place(engine::Object* o, engine::Vec2 anchor, engine::Vec2 pivot,
                             engine::Vec2 position, engine::Vec2 size) {
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::RectTransform* Stretch(engine::Object* o, float grow) {
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    // Doubled because the growth is shared by two opposite sides: a `grow` of 12 adds 24 to each
    // dimension.
    rect->sizeDelta = {2 * grow, 2 * grow};
    return rect;
}

float ScaleFor(const engine::Runtime& runtime, const engine::Object* parent) {
    // The search starts at `parent` itself and the nearest canvas wins; a null parent goes
    // straight to the screen estimate.
    for (const engine::Object* o = parent; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>()) return canvas->ScaleFactor();
    const engine::Vec2 screen = runtime.ScreenSize();
    const engine::Vec2 reference = ReferenceFor(screen);
    // The smaller ratio keeps the whole reference layout on screen: 1080 × 2400 gives min(1, 1.25)
    // = 1. The floor keeps a zero-sized screen from yielding a zero scale.
    return std::max(0.01f, std::min(screen.x / reference.x, screen.y / reference.y));
}

ThemeColours CurrentColours() {
    if (const ThemeManager* theme = ThemeManager::Instance())
        return {theme->GetDefaultColor(false), theme->GetDefaultColor(true), theme->GetClearColor(false),
                theme->GetAlertColor(false)};
    // Before the managers exist (a template built at start-up): the stored option (or the system) decides.
    const bool dark = Orvik::Save::SaveData::IsDarkTheme();
    // Values follow the field order paper, ink, accent, alert; ink is the opposite theme's
    // default.
    return dark ? ThemeColours{Palette::DefaultDark, Palette::DefaultLight, Palette::ClearDark,
                               Palette::AlertDark}
                : ThemeColours{Palette::DefaultLight, Palette::DefaultDark, Palette::ClearLight,
                               Palette::AlertLight};
}

std::string Localized(const engine::Runtime& runtime, std::string_view key) {
    return runtime.GetServices().Text(key);
}

engine::Text* AddLabel(engine::Object* o, std::string text, float size, bool bold, engine::Color color) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    return label;
}

} // namespace Brisvan::Ui
