// The game's buttons as templates: a labelled pill (filled, or an outline) and a round icon button,
// with the click sound, the pressed look and the theme. Built centred; the caller places them.
#pragma once

#include <string>

#include "content/ui/Icons.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace Brisvan {

enum class PillStyle { Primary = 0, Secondary = 1 };

struct PillButtonSetup {
    std::string name = "Button";
    std::string labelKey;        // looked up in the string tables when built
    engine::Vec2 size{560, 150}; // reference pixels; the corners are half the height
    PillStyle style = PillStyle::Primary;
    // A caption line under the label ("Caption", empty until set) and a tick beside it ("Mark",
    // hidden until shown), for a pill that tells a state.
    bool captioned = false;
};

struct IconButtonSetup {
    std::string name = "IconButton";
    Icon icon = Icon::Options;
    float diameter = 136; // reference pixels
};

// Children of the root: "Body" (the pill or disc), under it "Label" or "Icon" (and a captioned
// pill's "Caption" and "Mark").
engine::Template PillButtonTemplate(PillButtonSetup setup);
engine::Template IconButtonTemplate(IconButtonSetup setup);

} // namespace Brisvan
