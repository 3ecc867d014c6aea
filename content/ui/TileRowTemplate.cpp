#include "content/ui/TileRowTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/art/LineArt.h"
#include "content/ui/RowFit.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/HorizontalGroup.h"
#include "game/ui/LayoutElm.h"

namespace Brisvan {
namespace {

engine::Object* Build(engine::Runtime& rt, engine::Object* parent, const TileRowSetup& setup) {
    const Ui::ThemeColours theme = Ui::CurrentColours();
    // Drawn at the size a tile has on this screen.
    const int pixels =
        std::clamp(static_cast<int>(std::ceil(setup.referenceSize * Ui::ScaleFor(rt, nullptr))), 16, 512);

    engine::Object* root = rt.CreateObject("TileRow", parent);
    auto* group = root->AddComponent<HorizontalGroup>();
    auto* fit = root->AddComponent<RowFit>();
    fit->referenceY = setup.referenceY;
    fit->referenceSize = setup.referenceSize;
    for (LineSprite picture : setup.tiles) {
        engine::Object* tile = rt.CreateObject("Tile", root);
        auto* lines = tile->AddComponent<engine::SpriteRenderer>();
        lines->sprite = Art::MakeLineSprite(picture, pixels);
        lines->color = theme.ink;
        tile->AddComponent<SpriteColor>()->IsReverse = true;
        group->elements.push_back(engine::HandleTo(tile->AddComponent<LayoutElm>()));
    }
    return root;
}

} // namespace

engine::Template TileRowTemplate(TileRowSetup setup) {
    return {"TileRow", [setup = std::move(setup)](engine::Runtime& rt, engine::Object* parent) {
                return Build(rt, parent, setup);
            }};
}

} // namespace Brisvan
