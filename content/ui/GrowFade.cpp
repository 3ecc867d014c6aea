#include "content/ui/GrowFade.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Brisvan {

float GrowFade::AlphaAt(float scale) const {
    return std::clamp((1 - scale) / (1 - fadeFrom), 0.0f, 1.0f);
}

void GrowFade::Update() {
    // The colour's red, green and blue are the theme's; only the alpha is this piece's.
    if (auto* image = GetComponent<engine::Image>()) image->color.a = AlphaAt(GetTransform().localScale.x);
}

} // namespace Brisvan
