/*
 * Builds the message boxes, the dimming overlay and the object that hosts them.
 * MakeMessageBoxTemplate wraps BuildBox in a template; each instantiation makes a card, its text
 * and then either buttons or a ring, while collecting handles to the images that need a drawn
 * shape. KeepDrawn takes that collection last and supplies the sprites for the screen scale. A
 * coloured part of a box gets its colour directly from CurrentColours and also a themed component
 * that follows the theme. The finished parts reach MessageDialog and MessageController as handles.
 */
#include "content/ui/MessageBoxTemplates.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/art/Shapes.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/SpinnerRing.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/ThemeManager.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/CommonButton.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/Overlay.h"

namespace Brisvan {
namespace {

namespace L = MessageLayout;
using engine::Object;
using engine::Vec2;

// The shapes of a box, drawn for one screen scale and kept until the scale changes; every box of
// one template shares them.
struct Shapes {
    float scale = 0;
    engine::SpriteRef card, pill, pillInner, ring;

    // The scale starts at 0, so the first real scale draws all four. When several boxes share the
    // shapes, the first one told of a new scale redraws here and the rest return at once and take
    // the same sprites.
    void For(float s) {
        if (s == scale) return;
        scale = s;
        card = Art::MakeRoundedRect(L::kCornerRadius, s);
        pill = Art::MakeRoundedRect(L::kButtonHeight / 2, s);
        // The fill is inset by the outline, so its radius is smaller by the same 5 and the ring
        // keeps an even width around the ends.
        pillInner = Art::MakeRoundedRect(L::kButtonHeight / 2 - L::kOutline, s);
        ring = Art::MakeRing(L::kRingSize, L::kRingThickness, s);
    }
};

// The palette as the theme stands now, so a new box starts in the colours it will keep (its
// themed parts then ease from these to the same colours, which shows nothing).
struct Colours {
    engine::Color paper, ink, accent;
};
// Without a theme manager the light theme's colours are used. The values are given by position, so
// their order must match the fields: paper, ink, accent.
Colours CurrentColours() {
    if (ThemeManager* theme = ThemeManager::Instance())
        return {theme->GetDefaultColor(false), theme->GetDefaultColor(true), theme->GetClearColor(false)};
    return {Palette::DefaultLight, Palette::DefaultDark, Palette::ClearLight};
}

// The images of one box that show the shapes.
struct BoxImages {
    engine::Handle<engine::Image> card, ring;
    std::vector<engine::Handle<engine::Image>> pills, pillInners;

    // A handle that yields no image is skipped, so one call serves every kind of box: a box with
    // buttons leaves ring unset, and a spinner leaves both pill lists empty.
    void Set(const Shapes& shapes) const {
        if (engine::Image* i = card.Get()) i->sprite = shapes.card;
        if (engine::Image* i = ring.Get()) i->sprite = shapes.ring;
        for (const auto& h : pills)
            if (engine::Image* i = h.Get()) i->sprite = shapes.pill;
        for (const auto& h : pillInners)
            if (engine::Image* i = h.Get()) i->sprite = shapes.pillInner;
    }
};

std::string Localized(engine::Runtime& rt, const char* key) {
    return rt.GetServices().Text(key);
}

// Where the two anchors are equal, size is the element's own size; where they span the parent, it
// is added to the parent's size, so negative values shrink the element.
engine::RectTransform* Place(Object* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                             Vec2 size) {
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetAnchors(anchorMin, anchorMax);
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

void Stretch(Object* o, float inset = 0) {
    // An inset of 5 gives -10 on both axes, which with the centred pivot takes 5 off each side.
    Place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

// For the default colours, IsReverse false means paper and true means ink, as in the
// GetDefaultColor calls above. The flag must agree with the colour set at build, or the part would
// ease away to the other one.
template <class Themed> void Theme(Object* o, bool reverse) {
    o->AddComponent<Themed>()->IsReverse = reverse;
}

engine::Text* AddLabel(Object* o, std::string text, bool bold, engine::Color colour, bool reverse) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = L::kBodySize;
    label->bold = bold;
    label->color = colour;
    Theme<TextColor>(o, reverse);
    return label;
}

// The text area: the card less its padding and what sits at the bottom.
engine::Text* AddComment(engine::Runtime& rt, Object* card, float bottomInset, const Colours& c) {
    Object* o = rt.CreateObject("Comment", card);
    const float top = L::kPadding;
    // The area moves up by half the difference of the insets and shrinks by their sum. In a
    // spinner box the bottom inset is 64 + 120 + 40 = 224, so the centre rises by 80 and the
    // height is 460 - 288 = 172, leaving 64 above and 224 below.
    Place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottomInset - top) / 2},
          {-2 * L::kPadding, -(top + bottomInset)});
    return AddLabel(o, "", false, c.ink, true);
}

// Primary: filled with the ink of the other theme, labelled in this theme's paper. Secondary: a
// ring of ink around paper, labelled in ink.
engine::Button* AddButton(engine::Runtime& rt, Object* card, const char* name, const char* key, float x,
                          float width, bool primary, BoxImages& images, const Colours& c) {
    Object* o = rt.CreateObject(name, card);
    Place(o, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, L::kPadding}, {width, L::kButtonHeight});
    auto* body = o->AddComponent<engine::Image>();
    // Recorded so that KeepDrawn can give the image its sprite; a pill left out of the list would
    // get none.
    images.pills.push_back(engine::HandleTo(body));
    body->color = c.ink;
    body->raycastTarget = true;
    Theme<ImageColor>(o, true);
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<CommonButton>();
    if (!primary) {
        Object* fill = rt.CreateObject("Fill", o);
        Stretch(fill, L::kOutline);
        auto* inner = fill->AddComponent<engine::Image>();
        images.pillInners.push_back(engine::HandleTo(inner));
        inner->color = c.paper;
        Theme<ImageColor>(fill, false);
    }
    // Made after Fill, so the label is the later child and lies over it.
    Object* label = rt.CreateObject("Label", o);
    Stretch(label);
    AddLabel(label, Localized(rt, key), true, primary ? c.paper : c.ink, !primary);
    return button;
}

// The box's shapes at the scale it is shown at, now and after the screen changes size.
void KeepDrawn(Object& card, const std::shared_ptr<Shapes>& shapes, BoxImages images) {
    // The callback holds a share of the shapes and its own handles, so it does not depend on
    // BuildBox's locals. For must run before Set, or the images would receive the sprites of the
    // previous scale.
    DrawForScreen(card, [shapes, images = std::move(images)](float scale) {
        shapes->For(scale);
        images.Set(*shapes);
    });
}

Object* BuildBox(engine::Runtime& rt, Object* parent, MessageBoxType type,
                 const std::shared_ptr<Shapes>& shapes) {
    const Colours c = CurrentColours();
    const float width = 1080 * L::kWidthShare;
    const float height = type == MessageBoxType::Spinner ? L::kSpinnerHeight : L::kHeight;

    Object* card =
        rt.CreateObject(std::string("MessageBox ") + std::string(MessageBoxTypeName(type)), parent);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    auto* panel = card->AddComponent<engine::Image>();
    BoxImages images;
    images.card = engine::HandleTo(panel);
    panel->color = c.paper;
    panel->raycastTarget = true; // a press on the card goes nowhere, not to the overlay's owner
    Theme<ImageColor>(card, false);
    auto* dialog = card->AddComponent<MessageDialog>();
    dialog->Type = type;

    if (type == MessageBoxType::Spinner) {
        dialog->comment =
            engine::HandleTo(AddComment(rt, card, L::kPadding + L::kRingSize + L::kButtonGap, c));
        Object* ring = rt.CreateObject("Ring", card);
        // The pivot is the ring's middle, so y is the padding plus half the ring, 64 + 60 = 124,
        // and the lower edge rests on the padding.
        Place(ring, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, L::kPadding + L::kRingSize / 2},
              {L::kRingSize, L::kRingSize});
        auto* image = ring->AddComponent<engine::Image>();
        images.ring = engine::HandleTo(image);
        image->color = c.accent;
        image->fillMethod = engine::FillMethod::Radial360;
        image->fillAmount = 0.75f;
        Theme<ImageClearColor>(ring, false);
        ring->AddComponent<SpinnerRing>();
        // A spinner box ends here, with button1 and button2 left unset.
        KeepDrawn(*card, shapes, std::move(images));
        return card;
    }

    dialog->comment =
        engine::HandleTo(AddComment(rt, card, L::kPadding + L::kButtonHeight + L::kButtonGap, c));
    if (type == MessageBoxType::Single) {
        dialog->button1 = engine::HandleTo(
            AddButton(rt, card, "Button1", kOkKey, 0, L::kSingleButtonWidth, true, images, c));
    } else {
        // Confirm on the right and the way out on the left, as both phone platforms place them.
        const float each = (width - 2 * L::kPadding - L::kButtonGap) / 2;
        // The two buttons and their gap fill the padded width: (864 - 128 - 40) / 2 = 348 each,
        // with centres 194 to either side. The right one runs from 20 to 368, which is the half
        // width 432 less the padding of 64.
        const float offset = (each + L::kButtonGap) / 2;
        dialog->button2 =
            engine::HandleTo(AddButton(rt, card, "Button2", kCancelKey, -offset, each, false, images, c));
        dialog->button1 =
            engine::HandleTo(AddButton(rt, card, "Button1", kOkKey, offset, each, true, images, c));
    }
    // Comes after the buttons, because the collection is moved away here and an image added later
    // would miss its sprite.
    KeepDrawn(*card, shapes, std::move(images));
    return card;
}

} // namespace

engine::TemplateRef MakeMessageBoxTemplate(MessageBoxType type) {
    // Made once per template, outside the build function, so a second box at the same scale finds
    // its shapes already drawn.
    auto shapes = std::make_shared<Shapes>();
    return std::make_shared<engine::Template>(engine::Template{
        "MessageBox " + std::string(MessageBoxTypeName(type)),
        [type, shapes](engine::Runtime& rt, Object* parent) { return BuildBox(rt, parent, type, shapes); }});
}

std::vector<MessageTemplate> MakeMessageBoxTemplates() {
    std::vector<MessageTemplate> all;
    for (MessageBoxType type : {MessageBoxType::Single, MessageBoxType::Double, MessageBoxType::Spinner})
        all.push_back({type, MakeMessageBoxTemplate(type)});
    return all;
}

engine::TemplateRef MakeOverlayTemplate() {
    return std::make_shared<engine::Template>(
        engine::Template{"Overlay", [](engine::Runtime& rt, Object* parent) {
                             Object* o = rt.CreateObject("Overlay", parent);
                             Stretch(o);
                             auto* image = o->AddComponent<engine::Image>();
                             image->color = Palette::Overlay.WithAlpha(0);
                             o->AddComponent<Overlay>();
                             return o;
                         }});
}

MessageController* BuildMessageController(engine::Runtime& runtime, Object* parent) {
    // Held until the function returns, so the whole build below falls inside the batch.
    engine::Runtime::BuildBatch batch(runtime);
    Object* root = runtime.CreateObject("MessageController", parent);
    {
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = kMessageCanvasOrder;
        canvas->turnsSideways = true;
    }
    // The overlay is made before the padding area, so it is the earlier child and lies under the
    // boxes in the window.
    runtime.Instantiate(*MakeOverlayTemplate(), root);
    Object* padding = runtime.CreateObject("PaddingArea", root);
    Stretch(padding);
    Object* window = runtime.CreateObject("Window", padding);
    Stretch(window);

    auto* controller = root->AddComponent<MessageController>();
    // Stretch added the RectTransforms that these lookups need, so it has to run first.
    controller->paddingArea = engine::HandleTo(padding->GetComponent<engine::RectTransform>());
    controller->window = engine::HandleTo(window->GetComponent<engine::RectTransform>());
    controller->templates = MakeMessageBoxTemplates();
    return controller;
}

} // namespace Brisvan
