// The table of the 38 line pictures a tile can show, one field per picture in catalogue order,
// and the marks drawn under them.
// One live instance in the play scene; the scene fills the fields.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/board/LineSprites.h"
#include "game/core/Instance.h"

namespace Brisvan {

class LineController : public engine::Component, public SingleInstance<LineController> {
public:
    engine::SpriteRef noline, horizontal, vertical, cross;
    engine::SpriteRef up_left, up_right, down_left, down_right;
    engine::SpriteRef horizontal_up, horizontal_down, vertical_left, vertical_right;
    engine::SpriteRef upleft_upright, upleft_downleft, upleft_downright, upright_downleft, upright_downright,
        downleft_downright;
    engine::SpriteRef up_upleft, up_upright, up_downleft, up_downright;
    engine::SpriteRef down_upleft, down_upright, down_downleft, down_downright;
    engine::SpriteRef left_upleft, left_upright, left_downleft, left_downright;
    engine::SpriteRef right_upleft, right_upright, right_downleft, right_downright;
    engine::SpriteRef d_horizontal_up, d_horizontal_down, d_vertical_left, d_vertical_right;
    // Under the lines: the frame of a fixed tile, the plate of an obstacle, and the faint cell a
    // tile of a crowded board stands on.
    engine::SpriteRef fixedMark, obstacleMark, backing;

    // The picture of a cleared board's tile, its stubs ending flat on the cell's edge where they
    // meet their partners, drawn at `pixels` per cell (scene data: the scene sets it; it may be
    // absent, and the tile keeps its picture).
    std::function<engine::SpriteRef(LineSprite, float pixels)> joined;

    // The field of a picture, for reading and for the scene to fill.
    engine::SpriteRef& Field(LineSprite sprite);
    const engine::SpriteRef& Sprite(LineSprite sprite) const;
};

} // namespace Brisvan
