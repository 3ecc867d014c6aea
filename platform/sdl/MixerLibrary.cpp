/*
 * Opens SDL2_mixer on first use and fills a table of pointers to its functions. The outcome, good
 * or bad, is kept in statics, so a failed load is not tried again and later callers get the same
 * reason.
 */
#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace platform {
namespace {

// Casts the symbol to the type of the member passed in. `missing` keeps the first name that was
// not found, so the error names just one.
template <class F> bool Bind(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

} // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    // Declared ahead of `library`, whose initialiser writes the reason here.
    static std::string loadError;
    static const MixerLibrary* library = []() -> const MixerLibrary* {
        // Kept for the life of the process: the audio thread runs its code until the output closes.
        void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            loadError = std::string("SDL2_mixer is not installed (") + (why ? why : "not found") + ")";
            return nullptr;
        }
        static MixerLibrary mix;
        std::string missing;
        Bind(handle, "Mix_OpenAudioDevice", mix.OpenAudioDevice, missing);
        Bind(handle, "Mix_QuerySpec", mix.QuerySpec, missing);
        Bind(handle, "Mix_CloseAudio", mix.CloseAudio, missing);
        Bind(handle, "Mix_AllocateChannels", mix.AllocateChannels, missing);
        Bind(handle, "Mix_PlayChannelTimed", mix.PlayChannelTimed, missing);
        Bind(handle, "Mix_HaltChannel", mix.HaltChannel, missing);
        Bind(handle, "Mix_Pause", mix.Pause, missing);
        Bind(handle, "Mix_Resume", mix.Resume, missing);
        Bind(handle, "Mix_RegisterEffect", mix.RegisterEffect, missing);
        Bind(handle, "Mix_UnregisterAllEffects", mix.UnregisterAllEffects, missing);
        // One absent function rejects the whole table, so callers can use each pointer without
        // checking it.
        if (!missing.empty()) {
            loadError = "SDL2_mixer lacks " + missing;
            return nullptr;
        }
        return &mix;
    }();
    if (!library) error = loadError;
    return library;
}

} // namespace platform
