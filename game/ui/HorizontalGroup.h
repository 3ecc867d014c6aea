// A row of equally sized world-space elements, centred on the world's vertical axis at the
// group's own height: element i of N sits at x = c + s·i + s/2 − s·N/2 for an element size s and
// the row's centre c (`centreX`, 0 unless set). The group's own x does not enter, so the row stays
// centred wherever the group object sits.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Brisvan {

class LayoutElm;

class HorizontalGroup : public engine::Component {
public:
    float elementSize = 1; // one slot's width and each element's scale
    float centreX = 0;     // the row's centre on the world's x axis (off the middle on a sideways screen)
    std::vector<engine::Handle<LayoutElm>> elements; // scene data, in row order

    float ElementSize() const { return elementSize; }

    // UpdateSize, then UpdateOffset.
    void Init();
    void UpdateSize();
    void UpdateOffset();
};

} // namespace Brisvan
