#include "content/ui/TileRowTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/art/LineArt.h"
#include "content/ui/RowFit.h"
#include "content/ui/ScreenArt.h"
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
    engine::Object* root = rt.CreateObject("TileRow", parent);
    auto* group = root->AddComponent<HorizontalGroup>();
    auto* fit = root->AddComponent<RowFit>();
    fit->referenceY = setup.referenceY;
    fit->referenceSize = setup.referenceSize;
    std::vector<engine::Handle<engine::SpriteRenderer>> renderers;
    for (std::size_t i = 0; i < setup.tiles.size(); ++i) {
        engine::Object* tile = rt.CreateObject("Tile", root);
        auto* lines = tile->AddComponent<engine::SpriteRenderer>();
        lines->color = theme.ink;
        tile->AddComponent<SpriteColor>()->IsReverse = true;
        group->elements.push_back(engine::HandleTo(tile->AddComponent<LayoutElm>()));
        renderers.push_back(engine::HandleTo(lines));
    }
    // Drawn at the size a tile has on this screen (RowFit sizes the row by the same scale).
    DrawForScreen(*root, [renderers = std::move(renderers), setup](float scale) {
        const int pixels = std::clamp(static_cast<int>(std::ceil(setup.referenceSize * scale)), 16, 512);
        for (std::size_t i = 0; i < renderers.size(); ++i)
            if (engine::SpriteRenderer* r = renderers[i].Get())
                r->sprite = Art::MakeLineSprite(setup.tiles[i], pixels);
    });
    return root;
}

} // namespace

engine::Template TileRowTemplate(TileRowSetup setup) {
    return {"TileRow", [setup = std::move(setup)](engine::Runtime& rt, engine::Object* parent) {
                return Build(rt, parent, setup);
            }};
}

} // namespace Brisvan
