#include "content/ui/TitleTemplate.h"

#include "content/ui/Sideways.h"

#include <array>

#include "content/ui/LogoArt.h"
#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "content/ui/VectorArt.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/Title.h"
#include "game/ui/TitleEffect.h"

namespace Brisvan {
namespace {

using namespace TitleLayout;

constexpr float kMarkGap = 36; // between the letters and the mark
constexpr float kLineGap = 34; // from the letters' bottom edge to the line's centre
constexpr float kLineHeight = 14;

struct SparkleSpot {
    engine::Vec2 anchor; // on the letters' rectangle
    engine::Vec2 offset; // reference pixels
    float size;
};

// Around the logo's corners, small enough to stay decoration; four, so every one reaches full
// size before the next wave resets it.
constexpr std::array<SparkleSpot, 4> kSparkles{{
    {{0, 1}, {-34, 44}, 58},
    {{1, 1}, {kMarkGap + kMarkSize + 14, 52}, 44},
    {{0.56f, 1}, {0, 58}, 30},
    {{1, 0}, {kMarkGap + kMarkSize + 4, -kLineGap - 44}, 36},
}};

engine::Image* AddImage(engine::Object* o, engine::Color color) {
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// Sizes the image to its bitmap's whole pixels, so it is copied one to one: cheaper, and a sparkle
// or the turning mark beside it repaints only its own part of it.
void OnWholePixels(engine::Image& image, float scale) {
    if (auto* rect = image.GetComponent<engine::RectTransform>())
        rect->sizeDelta = {static_cast<float>(image.sprite->bitmap->width) / scale,
                           static_cast<float>(image.sprite->bitmap->height) / scale};
}

engine::Object* Build(engine::Runtime& rt, engine::Object* parent) {
    const Ui::ThemeColours theme = Ui::CurrentColours();
    // The letters' rectangle is the logo's own size, the same at every scale.
    const engine::Vec2 lettersSize = LogotypeSize(kCapHeight);

    // Letters and mark together sit centred.
    engine::Object* root = rt.CreateObject("Title", parent);
    Ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-(kMarkGap + kMarkSize) / 2, FromMiddle(kLogoY)},
              lettersSize);
    Ui::Sideways(root, {0.5f, 0.5f}, {kSidewaysArtX - (kMarkGap + kMarkSize) / 2, kSidewaysLogoY});
    engine::Image* letters = AddImage(root, theme.ink.WithAlpha(0));
    root->AddComponent<ImageColor>()->IsReverse = true;
    auto* title = root->AddComponent<Title>();

    engine::Object* line = rt.CreateObject("Line", root);
    const engine::Vec2 lineSize{lettersSize.x + kMarkGap + kMarkSize, kLineHeight};
    Ui::Place(line, {0, 0}, {0, 0.5f}, {0, -kLineGap}, lineSize);
    auto* fill = AddImage(line, theme.accent);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    line->AddComponent<ImageClearColor>();
    title->line = engine::HandleTo(fill);

    engine::Object* mark = rt.CreateObject("Mark", root);
    Ui::Place(mark, {1, 0.5f}, {0.5f, 0.5f}, {kMarkGap + kMarkSize / 2, 0}, {kMarkSize, kMarkSize});
    mark->transform.localScale = {0, 0, 0};
    engine::Image* number = AddImage(mark, theme.accent);
    title->number = engine::HandleTo(number);
    mark->AddComponent<ImageClearColor>();

    engine::Object* sparkles = rt.CreateObject("Sparkles", root);
    Ui::Stretch(sparkles);
    title->effect = engine::HandleTo(sparkles->AddComponent<TitleEffect>());
    std::array<engine::Handle<engine::Image>, kSparkles.size()> stars;
    for (std::size_t i = 0; i < kSparkles.size(); ++i) {
        const SparkleSpot& spot = kSparkles[i];
        engine::Object* s = rt.CreateObject("Sparkle", sparkles);
        Ui::Place(s, spot.anchor, {0.5f, 0.5f}, spot.offset, {spot.size, spot.size});
        s->transform.localScale = {0, 0, 0};
        stars[i] = engine::HandleTo(AddImage(s, theme.accent));
        s->AddComponent<ImageClearColor>();
    }
    // One picture each, so that drawing them again for a new size is shared out over frames.
    DrawForScreen(*root, [letters = engine::HandleTo(letters)](float scale) {
        engine::Image* i = letters.Get();
        if (!i) return;
        i->sprite = MakeLogotype(kCapHeight, scale).sprite;
        OnWholePixels(*i, scale);
    });
    DrawForScreen(*line, [fill = engine::HandleTo(fill), size = lineSize](float scale) {
        engine::Image* i = fill.Get();
        if (!i) return;
        // Drawn at its size rather than sliced, so it too is copied one to one (see the letters).
        i->sprite = Vector::MakeRoundedPanel(size, kLineHeight / 2, scale);
        OnWholePixels(*i, scale);
    });
    DrawForScreen(*mark, [number = engine::HandleTo(number)](float scale) {
        if (engine::Image* i = number.Get()) i->sprite = MakeNumberMark(kMarkSize, scale);
    });
    for (std::size_t n = 0; n < stars.size(); ++n)
        if (engine::Image* star = stars[n].Get())
            DrawForScreen(star->GetObject(), [star = stars[n], size = kSparkles[n].size](float scale) {
                if (engine::Image* i = star.Get()) i->sprite = MakeSparkle(size, scale);
            });
    return root;
}

} // namespace

const engine::Template& TitleTemplate() {
    static const engine::Template tpl{"Title", Build};
    return tpl;
}

} // namespace Brisvan
