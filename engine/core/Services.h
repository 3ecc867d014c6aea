// The device parts a runtime talks to. The composition root (app/, or a test fixture) owns the
// implementations and hands the runtime this view of them; every one has a null form.
#pragma once

namespace engine {

class IPreferenceStore;
class IResources;
class IPlatform;
class IAudioDevice;
class IHaptics;
class IRenderer;
class IGameServices;
class Localization;
class IAds;

struct Services {
    IPreferenceStore* prefs = nullptr;
    IResources* resources = nullptr;
    IPlatform* platform = nullptr;
    IAudioDevice* audio = nullptr;
    IHaptics* haptics = nullptr;
    IRenderer* renderer = nullptr; // none: frames are not drawn (tests draw on demand)
    Localization* localization = nullptr;
    IGameServices* gameServices = nullptr; // none: leaderboards are off (NullGameServices)
    IAds* ads = nullptr; // none: ad units are created but never load
};

} // namespace engine
