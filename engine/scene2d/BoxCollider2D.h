// An axis-aligned box in its object's local space (turned and scaled with the object), found by
// the 2D point query.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
};

} // namespace engine
