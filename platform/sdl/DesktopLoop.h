// The desktop's frame loop: events in, one runtime frame with the real delta, drawn and
// presented; while nothing is due and no input comes it sleeps in SDL's event wait until the next
// input or the runtime's next due work, then hands the time slept to the runtime's clock.
#pragma once

#include <optional>

namespace engine {
class Runtime;
}

namespace platform {

class DesktopBackend;

struct DesktopLoopOptions {
    // Quit this many seconds after the first frame is on screen (for measurements); unset: run
    // until the window closes.
    std::optional<double> quitAfterSeconds;
};

// Returns the exit status: 0 when the window was closed or the program was asked to quit.
int RunDesktopLoop(DesktopBackend& backend, engine::Runtime& runtime, const DesktopLoopOptions& options = {});

} // namespace platform
