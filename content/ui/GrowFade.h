// A celebration piece that fades as it grows: fully seen while it is small, gone by the time its
// ClearElement has grown it to full size, so the show leaves nothing on the screen that could be
// read as a result (a row of rings under the level number looks like an empty star rating).
#pragma once

#include "engine/core/Component.h"

namespace Brisvan {

class GrowFade : public engine::Component {
public:
    float fadeFrom = 0.4f; // the scale at which the fade begins; at scale 1 it is transparent

    // The alpha for a scale: 1 up to fadeFrom, then down to 0 at 1.
    float AlphaAt(float scale) const;

protected:
    void Update() override;
};

} // namespace Brisvan
