// What UI images and texts share: a colour and whether the element catches touches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Only buttons, the dimming overlay, the transition cover and dialog panels catch touches;
    // labels and pictures let them through.
    bool raycastTarget = false;
};

} // namespace engine
