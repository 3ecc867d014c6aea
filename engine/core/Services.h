// The device parts a runtime talks to. The composition root (app/, or a test fixture) owns the
// implementations and hands the runtime their addresses (ServiceParts); the runtime fills every
// part left out with its own null form, so a part is never missing and no caller checks for one.
#pragma once

#include <string>
#include <string_view>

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
class NullServices;

// What a backend gives: borrowed, and null where the device has no such part.
struct ServiceParts {
    IPreferenceStore* prefs = nullptr;   // none: every read gives its default, nothing is kept
    IResources* resources = nullptr;     // none: no text exists
    IPlatform* platform = nullptr;       // none: a desktop that cannot open links or share
    IAudioDevice* audio = nullptr;       // none: silent
    IHaptics* haptics = nullptr;         // none: nothing to feel
    IRenderer* renderer = nullptr;       // none: frames are not drawn (tests draw on demand)
    Localization* localization = nullptr; // none: every text is its key
    IGameServices* gameServices = nullptr; // none: leaderboards are off
    IAds* ads = nullptr;                   // none: ad units are created but never load
};

// The parts in use. Every accessor gives a part that exists: the backend's, or the null form the
// runtime owns. A setter swaps one part; null puts the null form back.
class Services {
public:
    Services(const ServiceParts& parts, NullServices& nulls);

    IPreferenceStore& Prefs() const { return *parts_.prefs; }
    IResources& Resources() const { return *parts_.resources; }
    IPlatform& Platform() const { return *parts_.platform; }
    IAudioDevice& Audio() const { return *parts_.audio; }
    IHaptics& Haptics() const { return *parts_.haptics; }
    IRenderer& Renderer() const { return *parts_.renderer; }
    Localization& Texts() const { return *parts_.localization; }
    IGameServices& GameServices() const { return *parts_.gameServices; }
    IAds& Ads() const { return *parts_.ads; }

    // The localised text of a key; a missing text shows as its key.
    std::string Text(std::string_view key) const;

    void SetPrefs(IPreferenceStore* part);
    void SetResources(IResources* part);
    void SetPlatform(IPlatform* part);
    void SetAudio(IAudioDevice* part);
    void SetHaptics(IHaptics* part);
    void SetRenderer(IRenderer* part);
    void SetTexts(Localization* part);
    void SetGameServices(IGameServices* part);
    void SetAds(IAds* part);

private:
    ServiceParts parts_; // never null
    NullServices* nulls_;
};

} // namespace engine
