// How a card panel comes and goes: the card grows out of its centre over a dimming backdrop, and
// shrinks back while the backdrop clears, the panel destroyed once it has.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Brisvan {

void PopCardIn(engine::RectTransform* card, engine::Image* backdrop, float backdropAlpha, float seconds);
// Destroys `root` when the backdrop has cleared (at once without a backdrop).
void PopCardOut(engine::Object& root, engine::RectTransform* card, engine::Image* backdrop, float seconds);

} // namespace Brisvan
