// SDL2_mixer, loaded when the sound opens instead of when the program starts: it brings sixteen
// libraries of decoders and synthesisers along, which at start-up would cost the first frame about
// 7 ms of symbol lookups. The calls the desktop's sound makes, typed from the library's own header.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;

    // The library, loaded on the first call and kept; nothing, with `error` saying why, when it is
    // not installed or lacks a call.
    static const MixerLibrary* Load(std::string& error);
};

} // namespace platform
