/*
 * Builds pill and icon buttons out of nested objects: an invisible root takes the press, a body
 * inside it shrinks, and the pictures and words hang under the body. Colours are set from the
 * current theme while building, and a themed component is added beside each one. Sprites are not
 * made during the build itself but in callbacks given to DrawForScreen, which receive the scale to
 * draw at. The two public functions only wrap a setup in a template; the objects appear when that
 * template is built.
 */
#include "content/ui/ButtonTemplates.h"

#include "content/ui/PressScale.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "content/ui/VectorArt.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/CommonButton.h"

namespace Brisvan {
namespace {

// For the default pill, 150 high, this gives a label size of 57.
constexpr float kLabelOfHeight = 0.38f; // label size against the pill's height
// At a height of 150 these give a label of 51 and a caption of 36, so that two lines fit where one
// stood.
constexpr float kCaptionedLabelOfHeight = 0.34f, kCaptionOfHeight = 0.24f;
constexpr float kIconOfDiameter = 0.5f;
constexpr float kBadgeOfHeight = 0.32f;
// A fixed width in reference pixels: unlike the shares above, it does not grow with the pill.
constexpr float kOutlineWidth = 5;

// The root: the whole rectangle catches the press (invisibly), so the shrinking body never
// moves the edge a release is tested against. It is a touch target's size at least each way, the
// body drawn at its own size in its middle.
engine::Object* ButtonRoot(engine::Runtime& rt, engine::Object* parent, const std::string& name,
                           engine::Vec2 size, engine::Button*& button) {
    engine::Object* root = rt.CreateObject(name, parent);
    Ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Ui::TouchTarget(size));
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = {1, 1, 1, 0};
    hit->raycastTarget = true;
    // Handed back through the reference because Body needs the button to link its press scaling to
    // it.
    button = root->AddComponent<engine::Button>();
    root->AddComponent<CommonButton>();
    return root;
}

// The body takes the drawn size, not the root's, which may be larger. PressScale sits here and not
// on the root, so that only the visible part shrinks.
engine::Object* Body(engine::Runtime& rt, engine::Object* root, engine::Button* button, engine::Vec2 size) {
    engine::Object* body = rt.CreateObject("Body", root);
    Ui::Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    body->AddComponent<PressScale>()->button = engine::HandleTo(button);
    return body;
}

// The flag has to agree with the colour set beside the call: in this file ink goes with true and
// paper with false. Change one without the other and the button's first colours no longer match
// what its themed component was told.
template <class Themed> void Tint(engine::Object* o, bool reverse) {
    o->AddComponent<Themed>()->IsReverse = reverse;
}

engine::Object* BuildPill(engine::Runtime& rt, engine::Object* parent, const PillButtonSetup& setup) {
    const Ui::ThemeColours theme = Ui::CurrentColours();
    const bool primary = setup.style == PillStyle::Primary;
    engine::Button* button = nullptr;
    engine::Object* root = ButtonRoot(rt, parent, setup.name, setup.size, button);

    engine::Object* body = Body(rt, root, button, setup.size);
    auto* fill = body->AddComponent<engine::Image>();
    fill->color = primary ? theme.ink : theme.paper;
    Tint<ImageColor>(body, primary);
    engine::Image* line = nullptr;
    if (!primary) {
        engine::Object* rim = rt.CreateObject("Outline", body);
        Ui::Stretch(rim);
        line = rim->AddComponent<engine::Image>();
        line->color = theme.ink;
        Tint<ImageColor>(rim, true);
    }
    // The callback can run after this function has returned, so it holds its own copy of the size,
    // and handles that it checks before each use. A primary pill has no outline, so its second
    // handle yields nothing. A radius of half the height makes the ends half circles: 75 for a
    // height of 150.
    DrawForScreen(*root, [fill = engine::HandleTo(fill), line = engine::HandleTo(line),
                          size = setup.size](float scale) {
        if (engine::Image* f = fill.Get()) f->sprite = Vector::MakeRoundedPanel(size, size.y / 2, scale);
        if (engine::Image* l = line.Get())
            l->sprite = Vector::MakeRoundedPanel(size, size.y / 2, scale, kOutlineWidth);
    });
    engine::Object* label = rt.CreateObject("Label", body);
    const engine::Color text = primary ? theme.paper : theme.ink;
    // A plain pill ends here with its label stretched over the whole body; it has no "Caption" or
    // "Mark" child to look up.
    if (!setup.captioned) {
        Ui::Stretch(label);
        Ui::AddLabel(label, Ui::Localized(rt, setup.labelKey), setup.size.y * kLabelOfHeight, true, text);
        Tint<TextColor>(label, !primary);
        return root;
    }
    // The label in the upper part, the caption in caption size under it, the tick at its right.
    const float h = setup.size.y;
    // Offsets run from the pill's middle, upwards positive. At a height of 150 the label's centre
    // lies 21 above the middle and the caption's 33 below it.
    Ui::Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, h * 0.14f}, {setup.size.x, h * 0.5f});
    Ui::AddLabel(label, Ui::Localized(rt, setup.labelKey), h * kCaptionedLabelOfHeight, true, text);
    Tint<TextColor>(label, !primary);
    engine::Object* caption = rt.CreateObject("Caption", body);
    Ui::Place(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -h * 0.22f}, {setup.size.x, h * 0.32f});
    Ui::AddLabel(caption, "", h * kCaptionOfHeight, false, text);
    Tint<TextColor>(caption, !primary);
    // The tick of a done day: a badge in the clear colour on the shoulder of the pill's right end,
    // clear of the words; the tick in the paper's colour on it.
    engine::Object* mark = rt.CreateObject("Mark", body);
    const float badge = h * kBadgeOfHeight;
    // Anchored to the top right corner and moved in by 12% of the height both ways. On a 560 by
    // 150 pill the badge is 48 wide with its centre 18 in from each edge. That point is about 81
    // from the centre of the rounded end, whose radius is 75, so the badge straddles the curve.
    Ui::Place(mark, {1, 1}, {0.5f, 0.5f}, {-h * 0.12f, -h * 0.12f}, {badge, badge});
    auto* disc = mark->AddComponent<engine::Image>();
    disc->color = theme.accent;
    Tint<ImageClearColor>(mark, false);
    engine::Object* check = rt.CreateObject("Tick", mark);
    const float tick = badge * 0.62f;
    Ui::Place(check, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {tick, tick});
    auto* tickImage = check->AddComponent<engine::Image>();
    tickImage->color = theme.paper;
    Tint<ImageColor>(check, false);
    // The tick is a child of the mark, so this one switch covers both disc and tick.
    mark->SetActive(false);
    DrawForScreen(*mark, [disc = engine::HandleTo(disc), image = engine::HandleTo(tickImage), badge,
                          tick](float scale) {
        if (engine::Image* d = disc.Get()) d->sprite = Vector::MakeRoundDisc(badge, scale);
        if (engine::Image* i = image.Get()) i->sprite = MakeIcon(Icon::Check, tick, scale);
    });
    return root;
}

engine::Object* BuildIconButton(engine::Runtime& rt, engine::Object* parent, const IconButtonSetup& setup) {
    const Ui::ThemeColours theme = Ui::CurrentColours();
    engine::Button* button = nullptr;
    // One diameter serves as both width and height, which makes the body a circle and the touch
    // area a square.
    engine::Object* root = ButtonRoot(rt, parent, setup.name, {setup.diameter, setup.diameter}, button);

    engine::Object* body = Body(rt, root, button, {setup.diameter, setup.diameter});
    auto* disc = body->AddComponent<engine::Image>();
    disc->color = theme.ink;
    Tint<ImageColor>(body, true);

    engine::Object* icon = rt.CreateObject("Icon", body);
    const float size = setup.diameter * kIconOfDiameter;
    Ui::Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* picture = icon->AddComponent<engine::Image>();
    picture->color = theme.paper;
    Tint<ImageColor>(icon, false);
    // The setup is captured by value, since the parameter is a reference that may be gone when the
    // sprites are drawn.
    DrawForScreen(*root, [disc = engine::HandleTo(disc), picture = engine::HandleTo(picture), setup,
                          size](float scale) {
        if (engine::Image* d = disc.Get()) d->sprite = Vector::MakeRoundDisc(setup.diameter, scale);
        if (engine::Image* p = picture.Get()) p->sprite = MakeIcon(setup.icon, size, scale);
    });
    return root;
}

} // namespace

engine::Template PillButtonTemplate(PillButtonSetup setup) {
    // Copied, not moved out, because the builder still reads the name from the setup it keeps.
    std::string name = setup.name;
    return {std::move(name), [setup = std::move(setup)](engine::Runtime& rt, engine::Object* parent) {
                return BuildPill(rt, parent, setup);
            }};
}

engine::Template IconButtonTemplate(IconButtonSetup setup) {
    std::string name = setup.name;
    // The lambda owns the setup and cannot alter it, so repeated builds from one template start
    // from the same values.
    return {std::move(name), [setup = std::move(setup)](engine::Runtime& rt, engine::Object* parent) {
                return BuildIconButton(rt, parent, setup);
            }};
}

} // namespace Brisvan
