#include "content/ui/ToggleTemplate.h"

#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "content/ui/VectorArt.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/ToggleSwitch.h"

namespace Brisvan {
namespace {

constexpr float kRimWidth = 4;

engine::Object* Build(engine::Runtime& rt, engine::Object* parent, const ToggleSetup& setup) {
    const Ui::ThemeColours theme = Ui::CurrentColours();
    // Two knob widths: the knob's own and its travel.
    const engine::Vec2 size{2 * setup.knob + 2 * setup.padding, setup.knob + 2 * setup.padding};

    engine::Object* root = rt.CreateObject(setup.name, parent);
    Ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* body = root->AddComponent<engine::Image>();
    body->color = theme.paper; // off until its dialog initialises it
    body->raycastTarget = true;
    root->AddComponent<engine::Button>();
    auto* toggle = root->AddComponent<ToggleButton>();
    // The switch is drawn smaller than a touch target: an unseen rectangle round it catches the
    // presses a touch target's size.
    engine::Object* hit = rt.CreateObject("Hit", root);
    Ui::Place(hit, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Ui::TouchTarget(size));
    auto* hitImage = hit->AddComponent<engine::Image>();
    hitImage->color = {1, 1, 1, 0};
    hitImage->raycastTarget = true;

    // The rim keeps an off switch visible on a card of its own colour.
    engine::Object* rim = rt.CreateObject("Outline", root);
    Ui::Stretch(rim);
    auto* line = rim->AddComponent<engine::Image>();
    line->color = theme.ink;
    rim->AddComponent<ImageColor>()->IsReverse = true;

    engine::Object* knob = rt.CreateObject("Knob", root);
    Ui::Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {setup.knob, setup.knob});
    auto* disc = knob->AddComponent<engine::Image>();
    disc->color = theme.ink;
    toggle->token = engine::HandleTo(knob->AddComponent<ToggleSwitch>());
    DrawForScreen(*root, [body = engine::HandleTo(body), line = engine::HandleTo(line),
                          disc = engine::HandleTo(disc), size, knob = setup.knob](float scale) {
        if (engine::Image* b = body.Get()) b->sprite = Vector::MakeRoundedPanel(size, size.y / 2, scale);
        if (engine::Image* l = line.Get())
            l->sprite = Vector::MakeRoundedPanel(size, size.y / 2, scale, kRimWidth);
        if (engine::Image* d = disc.Get()) d->sprite = Vector::MakeRoundDisc(knob, scale);
    });
    return root;
}

} // namespace

engine::Template ToggleTemplate(ToggleSetup setup) {
    // Copied before the setup is moved into the closure, because Build reads the name from there
    // again for the root object.
    std::string name = setup.name;
    return {std::move(name), [setup = std::move(setup)](engine::Runtime& rt, engine::Object* parent) {
                return Build(rt, parent, setup);
            }};
}

} // namespace Brisvan
