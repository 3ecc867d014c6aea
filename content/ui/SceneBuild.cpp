/*
 * Shared pieces for building screens in code: the camera, canvases, text, cards and placed
 * buttons. Each helper creates its object, sets it up and, apart from MakeCamera, returns it or
 * its main component for further changes by the caller. Themed parts start in the current colours
 * and carry a component that follows the theme.
 */
#include "content/ui/SceneBuild.h"

#include "content/art/Shapes.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/ThemedComponents.h"

namespace Brisvan::Scene {

void MakeCamera(engine::Runtime& rt) {
    auto* camera = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Ui::CurrentColours().paper;
    camera->GetObject().AddComponent<CameraColor>();
}

engine::Object* MakeCanvas(engine::Runtime& rt, const char* name, int sortingOrder, engine::Object* parent) {
    engine::Object* o = rt.CreateObject(name, parent);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->turnsSideways = true;
    return o;
}

// The pivot is the middle of the box, so position gives the text box's centre relative to the
// anchor, not its edge.
engine::Text* Label(engine::Runtime& rt, engine::Object* parent, const char* name, const std::string& text,
                    float size, bool bold, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box,
                    bool onInk) {
    engine::Object* o = rt.CreateObject(name, parent);
    Ui::Place(o, anchor, {0.5f, 0.5f}, position, box);
    const Ui::ThemeColours c = Ui::CurrentColours();
    engine::Text* label = Ui::AddLabel(o, text, size, bold, onInk ? c.paper : c.ink);
    o->AddComponent<TextColor>()->IsReverse = !onInk; // ink is the other theme's default colour
    return label;
}

engine::Image* Card(engine::Runtime& rt, engine::Object* parent, const char* name, engine::Vec2 size,
                    float radius) {
    engine::Object* o = rt.CreateObject(name, parent);
    Ui::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* image = o->AddComponent<engine::Image>();
    image->color = Ui::CurrentColours().paper;
    image->raycastTarget = true; // a dialog panel takes the presses that land on it
    o->AddComponent<ImageColor>();
    // The sprite depends on the screen scale, so it is set from this callback, which holds a
    // handle and skips an image that is gone. Each card draws its own sprite.
    DrawForScreen(*o, [image = engine::HandleTo(image), radius](float scale) {
        if (engine::Image* i = image.Get()) i->sprite = Art::MakeRoundedRect(radius, scale);
    });
    return image;
}

// Returns null when the template yields no object, so callers check before using the result.
engine::Object* PlaceButton(engine::Runtime& rt, const engine::Template& tpl, engine::Object* parent,
                            engine::Vec2 anchor, engine::Vec2 position, std::function<void()> onClick) {
    engine::Object* o = rt.Instantiate(tpl, parent);
    if (!o) return nullptr;
    if (auto* rect = o->GetComponent<engine::RectTransform>()) {
        // Both anchors go to one point, so the button keeps the size its template gave it; its
        // pivot is also left alone.
        rect->SetAnchors(anchor, anchor);
        rect->anchoredPosition = position;
    }
    // An empty onClick is not added, so a button can be placed without an action.
    if (auto* button = o->GetComponent<engine::Button>(); button && onClick)
        button->AddListener(std::move(onClick));
    return o;
}

} // namespace Brisvan::Scene
