// A small picture of the game for the title screen: a row of world-space tiles in the lines'
// theme colour, laid out by HorizontalGroup and kept in place on any window by RowFit. Build it
// at the root of the scene (world space), with the main camera in the scene.
#pragma once

#include <vector>

#include "content/ui/TitleTemplate.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/board/LineSprites.h"

namespace Brisvan {

struct TileRowSetup {
    // Three to five pictures read well; the default is a strip of a board half solved.
    std::vector<LineSprite> tiles{LineSprite::down_right, LineSprite::horizontal_up,
                                  LineSprite::upright_downleft, LineSprite::horizontal_down,
                                  LineSprite::up_left};
    float referenceY = TitleLayout::kTilesY;
    float referenceSize = TitleLayout::kTileSize;
    engine::Vec2 sidewaysOffset{TitleLayout::kSidewaysArtX, TitleLayout::kSidewaysTilesY};
};

// The root "TileRow" (HorizontalGroup, RowFit) with one child "Tile" per picture (a sprite,
// SpriteColor over the other theme's colour, LayoutElm).
engine::Template TileRowTemplate(TileRowSetup setup = {});

} // namespace Brisvan
