/*
 * Applies the scale and place a row gives to one element; the scale is local, the position is in
 * world space.
 */
#include "game/ui/LayoutElm.h"

#include "engine/core/Transform.h"

namespace Brisvan {

void LayoutElm::UpdateSize(float size) {
    GetTransform().localScale = {size, size, size};
}

void LayoutElm::UpdatePosition(engine::Vec3 pos) {
    engine::Transform& t = GetTransform();
    t.SetPosition({pos.x, pos.y, t.Position().z});
}

} // namespace Brisvan
