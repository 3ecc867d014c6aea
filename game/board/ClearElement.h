// One piece of the clear celebration: it grows from nothing to full size, or shrinks away.
#pragma once

#include "engine/core/Component.h"

namespace Brisvan {

class ClearElement : public engine::Component {
public:
    // Grows to full size over 3 s after `delay`, from wherever it is.
    void Show(float delay);
    // Shrinks to nothing over 0.5 s, or at once with init.
    void Hide(bool init);

protected:
    void Awake() override { Hide(true); }
};

} // namespace Brisvan
