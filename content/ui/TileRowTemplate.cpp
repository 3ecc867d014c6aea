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
    fit->sidewaysOffset = setup.sidewaysOffset;
    for (std::size_t i = 0; i < setup.tiles.size(); ++i) {
        engine::Object* tile = rt.CreateObject("Tile", root);
        auto* lines = tile->AddComponent<engine::SpriteRenderer>();
        lines->color = theme.ink;
        tile->AddComponent<SpriteColor>()->IsReverse = true;
        group->elements.push_back(engine::HandleTo(tile->AddComponent<LayoutElm>()));
        // Drawn at the size a tile has on this screen (RowFit sizes the row by the same scale), a
        // tile at a time, so that drawing them again for a new size is shared out over frames.
        DrawForScreen(*tile, [renderer = engine::HandleTo(lines), line = setup.tiles[i],
                              size = setup.referenceSize](float scale) {
            const int pixels = std::clamp(static_cast<int>(std::ceil(size * scale)), 16, 512);
            if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = Art::MakeLineSprite(line, pixels);
        });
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
