#include "platform/sdl/QuietAlsa.h"

#include <dlfcn.h>

namespace platform {
namespace {

// ALSA's handler type, declared here so the build needs no ALSA headers: SDL loads the library
// itself at run time, and so do we.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetHandler = int (*)(AlsaErrorHandler);

void Silent(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void QuietAlsaErrors() {
    static const bool done = [] {
        // Kept open for the life of the process: SDL shares this copy and its handler.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(&Silent);
        return set != nullptr;
    }();
    (void)done;
}

} // namespace platform
