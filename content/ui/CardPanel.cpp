/*
 * Assembles a modal card and runs its life from opening to destruction. MakeCardPanel makes the
 * canvas, the backdrop and an empty card at zero scale, and returns the parts for the caller to
 * fill; nothing shows until Open is called. Close is the single way out, shared by the backdrop
 * and the caller's buttons, and one flag makes it final.
 */
#include "content/ui/CardPanel.h"

#include "content/Palette.h"
#include "content/art/Shapes.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CardKeys.h"
#include "game/ui/CardMotion.h"

namespace Brisvan {
namespace {

constexpr float kRadius = 40;
constexpr float kRimWidth = 3;
constexpr float kRimAlpha = 0.18f;
constexpr int kSortingOrder = 900; // above the screens, under the leaderboard's panel

} // namespace

// Once closing has begun this does nothing, so a late call cannot pop the card back in while it
// shrinks.
void CardPanel::Open() {
    if (!closing_) PopCardIn(card.Get(), backdrop.Get(), kBackdropAlpha, kAnimSeconds);
}

void CardPanel::Close() {
    if (closing_) return;
    // Set before anything else runs, so a Close called again from OnClose returns at once.
    closing_ = true;
    if (auto* keys = GetComponent<CardKeys>()) keys->Closing = true;
    PopCardOut(GetObject(), card.Get(), backdrop.Get(), kAnimSeconds);
    // The callback is moved into a local first, so it stays alive through its own call even if the
    // member is changed meanwhile.
    if (std::function<void()> done = std::move(OnClose)) done();
}

CardPanelParts MakeCardPanel(engine::Runtime& rt, const char* name, float height, float width) {
    const Ui::ThemeColours theme = Ui::CurrentColours();
    CardPanelParts parts{.paper = theme.paper, .ink = theme.ink, .accent = theme.accent};
    parts.root = rt.CreateObject(name);
    {
        auto* canvas = parts.root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = kSortingOrder;
        canvas->turnsSideways = true;
    }
    parts.panel = parts.root->AddComponent<CardPanel>();
    parts.keys = parts.root->AddComponent<CardKeys>();
    parts.keys->Order = kSortingOrder;
    // The listener holds a handle, not the raw pointer, and tests it before use because the panel
    // destroys itself.
    const engine::Handle<CardPanel> self = engine::HandleTo(parts.panel);

    // The backdrop dims the game and catches every touch beside the card, closing the panel.
    engine::Object* backdrop = rt.CreateObject("Backdrop", parts.root);
    Ui::Stretch(backdrop);
    auto* dim = backdrop->AddComponent<engine::Image>();
    // Starts fully clear; Open passes kBackdropAlpha as the dimming to reach.
    dim->color = Palette::Overlay.WithAlpha(0);
    dim->raycastTarget = true;
    backdrop->AddComponent<engine::Button>()->AddListener([self] {
        if (self) self->Close();
    });
    parts.panel->backdrop = engine::HandleTo(dim);

    parts.card = rt.CreateObject("Card", parts.root);
    auto* rect = Ui::Place(parts.card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    parts.card->transform.localScale = {0, 0, 1}; // pops in when enabled
    parts.panel->card = engine::HandleTo(rect);
    // A faint rim keeps the card's edge visible where the dimmed screen is as dark as the card.
    engine::Object* rim = rt.CreateObject("Rim", parts.card);
    // Stretched 3 pixels past the card, so the face added next covers all but a thin border.
    Ui::Stretch(rim, kRimWidth);
    auto* rimImage = rim->AddComponent<engine::Image>();
    rimImage->color = theme.ink.WithAlpha(kRimAlpha);
    engine::Object* face = rt.CreateObject("Face", parts.card);
    Ui::Stretch(face);
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->color = theme.paper;
    faceImage->raycastTarget = true; // a tap on the card is not a tap beside it
    DrawForScreen(*parts.root,
                  [rim = engine::HandleTo(rimImage), face = engine::HandleTo(faceImage)](float scale) {
                      // The rim's radius is the face's plus the rim width, 43 against 40, which
                      // keeps the border equally wide round the corners.
                      if (engine::Image* i = rim.Get())
                          i->sprite = Art::MakeRoundedRect(kRadius + kRimWidth, scale);
                      if (engine::Image* i = face.Get()) i->sprite = Art::MakeRoundedRect(kRadius, scale);
                  });
    return parts;
}

engine::Text* CardLabel(engine::Runtime& rt, engine::Object* card, const char* name, const std::string& text,
                        float size, bool bold, engine::Color color, float y, engine::Vec2 box) {
    engine::Object* o = rt.CreateObject(name, card);
    // Anchor and pivot are both at the top centre and y is negated, so larger values go down. With
    // y at 64 and a box 88 high, the line fills 64 to 152 below the card's top.
    Ui::Place(o, {0.5f, 1}, {0.5f, 1}, {0, -y}, box);
    return Ui::AddLabel(o, text, size, bold, color);
}

} // namespace Brisvan
