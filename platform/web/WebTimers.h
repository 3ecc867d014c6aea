// Work for later on the page's one thread: the browser's timers stand in for the threads a page
// does not have. The work runs between frames, never inside the call that asked for it.
#pragma once

#include <functional>

namespace platform {

// After `seconds` (0 or less: as soon as the page is free), in due order; equal times in the
// order asked. Work that throws is one log line.
void AfterSeconds(double seconds, std::function<void()> work);

} // namespace platform
