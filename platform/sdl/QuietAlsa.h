// ALSA's library prints its own errors to standard error while SDL looks for a sound card, a dozen
// lines on a machine without one. SDL's answer reaches our log as one line, so those go nowhere.
#pragma once

namespace platform {

// Installs a silent error handler in ALSA's library when it is installed; otherwise nothing.
void QuietAlsaErrors();

} // namespace platform
