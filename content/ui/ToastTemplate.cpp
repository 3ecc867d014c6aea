#include "content/ui/ToastTemplate.h"

#include "content/ui/Sideways.h"

#include "content/ui/ScreenArt.h"
#include "content/ui/UiBuild.h"
#include "content/ui/VectorArt.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/Toast.h"

namespace Brisvan {
namespace {

namespace L = ToastLayout;

engine::Object* Build(engine::Runtime& rt, engine::Object* parent) {
    const Ui::ThemeColours theme = Ui::CurrentColours();
    engine::Object* root = rt.CreateObject("Toast", parent);
    {
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = kToastSortingOrder;
        canvas->turnsSideways = true;
    }
    auto* toast = root->AddComponent<Toast>();
    toast->panelAlpha = L::kPanelAlpha;

    // Neither the pill nor its label catches a press: whatever is under a notice stays usable.
    engine::Object* panelObject = rt.CreateObject("Panel", root);
    Ui::Place(panelObject, {0.5f, 0}, {0.5f, 0}, {0, L::kBottom}, {L::kWidth, L::kHeight});
    // Sideways the bars are in the columns: the pill at the foot of the screen, under the board's
    // margin, clear of every column and of a card's buttons.
    Ui::Sideways(panelObject, {0.5f, 0}, {0, L::kSidewaysBottom});
    auto* panel = panelObject->AddComponent<engine::Image>();
    panel->color = theme.ink.WithAlpha(0);
    panelObject->AddComponent<ImageColor>()->IsReverse = true;
    DrawForScreen(*panelObject, [image = engine::HandleTo(panel)](float scale) {
        if (engine::Image* i = image.Get())
            i->sprite = Vector::MakeRoundedPanel({L::kWidth, L::kHeight}, L::kHeight / 2, scale);
    });

    engine::Object* label = rt.CreateObject("Text", panelObject);
    Ui::Stretch(label, -L::kTextInset)->sizeDelta.y = 0; // inset at the ends only
    engine::Text* text = Ui::AddLabel(label, "", L::kTextSize, false, theme.paper.WithAlpha(0));
    text->lineSpacing = 1.15f;
    label->AddComponent<TextColor>();

    toast->panel = engine::HandleTo(panel);
    toast->text = engine::HandleTo(text);
    return root;
}

} // namespace

const engine::Template& ToastTemplate() {
    static const engine::Template tpl{"Toast", Build};
    return tpl;
}

} // namespace Brisvan
