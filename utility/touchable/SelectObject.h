// The base of objects that can be picked by the touch dispatch: a selected flag and the offset
// handed over when it was picked up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvik::Touchable {

class SelectObject : public engine::Component {
public:
    bool IsSelected = false;
    engine::Vec3 PickupOffset{0, 0, 0};

    virtual void Select() { IsSelected = true; }
    virtual void Select(engine::Vec3 offset) {
        PickupOffset = offset;
        IsSelected = true;
    }
    virtual void UnSelect() {
        IsSelected = false;
        PickupOffset = {0, 0, 0};
    }
};

} // namespace Orvik::Touchable
