// What the scene builders share: a canvas, themed labels and panels, and buttons from the widget
// templates wired to a handler.
#pragma once

#include <functional>
#include <string>

#include "content/ui/ButtonTemplates.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Object;
class Runtime;
class Text;
}

namespace Brisvan::Scene {

// The main camera, its background in the theme's paper and following theme changes.
void MakeCamera(engine::Runtime& rt);
// A screen-space canvas at the portrait reference resolution.
engine::Object* MakeCanvas(engine::Runtime& rt, const char* name, int sortingOrder, engine::Object* parent = nullptr);
// A label in the theme's ink (or its paper with `onInk`), following theme changes.
engine::Text* Label(engine::Runtime& rt, engine::Object* parent, const char* name, const std::string& text,
                    float size, bool bold, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box,
                    bool onInk = false);
// A rounded card in the theme's paper, following theme changes.
engine::Image* Card(engine::Runtime& rt, engine::Object* parent, const char* name, engine::Vec2 size, float radius);
// A button from a template, placed at `position` from `anchor`, its click running `onClick`.
engine::Object* PlaceButton(engine::Runtime& rt, const engine::Template& tpl, engine::Object* parent,
                            engine::Vec2 anchor, engine::Vec2 position, std::function<void()> onClick);

} // namespace Brisvan::Scene
