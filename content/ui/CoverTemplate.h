// The transition cover as a template: a canvas above every other one, holding the
// TransitionController and the full-screen image it fades. It starts up (opaque, catching
// touches), as a program run does.
#pragma once

#include "engine/core/Template.h"

namespace Brisvan {

inline constexpr int kCoverSortingOrder = 30000; // above every screen, dialog and device panel

// The root "TransitionController" with the child "Cover".
const engine::Template& TransitionCoverTemplate();

} // namespace Brisvan
