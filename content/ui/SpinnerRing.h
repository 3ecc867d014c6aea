// Turns its object clockwise once a second while active, for the waiting box. It runs as an
// animation rather than a per-frame step, so an idle desktop loop keeps drawing while it turns.
#pragma once

#include "engine/core/Component.h"

namespace Brisvan {

class SpinnerRing : public engine::Component {
public:
    float secondsPerTurn = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Turn();
};

} // namespace Brisvan
