// Text runs drawn by the browser's own canvas text, with the page's web fonts, straight into a
// WebGL texture: white, so a draw tints it, and wrapped at the box's width like the desktop's runs.
#pragma once

#include <string>

#include "engine/render/DrawList.h"

namespace platform {

struct BrowserTextRun {
    int width = 0, height = 0; // pixels; 0 when nothing was drawn
};

// Draws `text` into the texture `texture` (a WebGL texture name of the current context).
BrowserTextRun RenderTextRun(const engine::TextCommand& text, unsigned texture);

} // namespace platform
