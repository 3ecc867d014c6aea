// A UI picture: a sprite stretched (or nine-sliced) over the element's rectangle, tinted, and
// optionally filled only partly (`fillAmount` 0..1 along `fillMethod`). No sprite: a flat rectangle.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    EnginePart Part() const override { return EnginePart::Image; }
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool preserveAspect = false;
};

} // namespace engine
