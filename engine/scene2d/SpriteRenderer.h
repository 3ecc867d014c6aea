// Draws a sprite at its object's transform, tinted by `color`, in `sortingOrder` (lower first;
// equal orders keep hierarchy order).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    EnginePart Part() const override { return EnginePart::SpriteRenderer; }
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
};

} // namespace engine
