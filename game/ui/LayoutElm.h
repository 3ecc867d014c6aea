// One element of a HorizontalGroup row: the group sets its scale and its place in the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Brisvan {

class LayoutElm : public engine::Component {
public:
    // Local scale := (size, size, size).
    void UpdateSize(float size);
    // World position := (pos.x, pos.y, this element's own world z); the z of `pos` is ignored.
    void UpdatePosition(engine::Vec3 pos);
};

} // namespace Brisvan
