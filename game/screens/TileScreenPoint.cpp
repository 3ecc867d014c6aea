/*
 * Projects the slot's current world position through the main camera and drops the depth, so the
 * point follows the board's transform.
 */
#include "game/screens/TileScreenPoint.h"

#include "engine/core/Transform.h"
#include "engine/scene2d/Camera.h"
#include "game/board/SlotBase.h"

namespace Brisvan {

std::optional<engine::Vec2> TileScreenPoint(const SlotBase& slot) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(slot.GetTransform().Position()).XY();
}

} // namespace Brisvan
