// The main orthographic camera: it sits at its object's position and shows `orthographicSize`
// world units above and below the centre. Its background fills the screen before anything draws.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    EnginePart Part() const override { return EnginePart::Camera; }
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The first active camera of the loaded scenes, or nullptr.
    static Camera* Main();

    // Screen pixels (lower-left origin, y up) to world units and back; depth passes through.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
};

} // namespace engine
