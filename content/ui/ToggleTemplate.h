// An on/off switch as a template: the pill body with ToggleButton, a rim and the knob with its
// ToggleSwitch. Its owner wires the press (flip and write the flag) and calls Init.
#pragma once

#include <string>

#include "engine/core/Template.h"

namespace Brisvan {

struct ToggleSetup {
    std::string name = "Toggle";
    float knob = 60;    // reference pixels; also the knob's travel
    float padding = 12; // between the knob and the body's edge
};

// Children of the root: "Outline" and "Knob".
engine::Template ToggleTemplate(ToggleSetup setup = {});

} // namespace Brisvan
