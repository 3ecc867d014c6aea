/*
 * Gives a row's elements one common scale and spreads them evenly about a centre.
 */
#include "game/ui/HorizontalGroup.h"

#include "engine/core/Transform.h"
#include "game/ui/LayoutElm.h"

namespace Brisvan {

void HorizontalGroup::Init() {
    UpdateSize();
    UpdateOffset();
}

void HorizontalGroup::UpdateSize() {
    for (const auto& element : elements)
        if (LayoutElm* e = element.Get()) e->UpdateSize(elementSize);
}

// Three elements of size 1 about 0 land at -1, 0 and 1. An empty handle still counts in n, so its
// slot stays open.
void HorizontalGroup::UpdateOffset() {
    const float s = elementSize;
    const float n = static_cast<float>(elements.size());
    const engine::Vec3 here = GetTransform().Position();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (LayoutElm* e = elements[i].Get())
            e->UpdatePosition(
                {centreX + s * static_cast<float>(i) + 0.5f * s - 0.5f * s * n, here.y, here.z});
}

} // namespace Brisvan
