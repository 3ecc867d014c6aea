/*
 * Answers with defaults or failure where a device part is missing, and sets up Services so that a
 * part left out is replaced by its null form. The constructor and later changes go through the
 * same setters, so no entry they set in parts_ is null. Services keeps plain pointers, so the
 * NullServices and the parts given to it must outlive its use of them.
 */
#include "engine/core/NullServices.h"

#include "engine/core/Services.h"
#include "engine/services/Log.h"

namespace engine {

// --- NullPreferenceStore ---

void NullPreferenceStore::Tell() const {
    // The flag belongs to this store, so reads and writes together give one warning. It is mutable
    // because the const reads set it too.
    if (told_) return;
    told_ = true;
    Log::Warning("No preference store: using defaults, and nothing is kept");
}

// The key is ignored, so even a value just passed to SetInt reads back as the default.
std::int32_t NullPreferenceStore::GetInt(std::string_view, std::int32_t defaultValue) const {
    Tell();
    return defaultValue;
}

float NullPreferenceStore::GetFloat(std::string_view, float defaultValue) const {
    Tell();
    return defaultValue;
}

std::string NullPreferenceStore::GetString(std::string_view, std::string_view defaultValue) const {
    Tell();
    return std::string(defaultValue);
}

// --- NullDeviceHaptics ---

void NullDeviceHaptics::Tell() {
    // Initialize and Release share this flag, so whichever comes first gives the only warning.
    if (told_) return;
    told_ = true;
    Log::Warning("No haptics on this device");
}

bool NullDeviceHaptics::Initialize() {
    Tell();
    return false;
}

void NullDeviceHaptics::Release() { Tell(); }

// --- NullAds ---

void NullAds::Initialize(StartCompletion) { Log::Warning("No ads SDK in this runtime: ad units will not load"); }

// --- Services ---

namespace {
// Callers name the interface as T when the null form is a derived class, since deduction from the
// two arguments would disagree.
template <class T> T* OrNull(T* part, T& null) { return part ? part : &null; }
} // namespace

// nulls_ is set before the body runs because every setter below reads it.
Services::Services(const ServiceParts& parts, NullServices& nulls) : nulls_(&nulls) {
    SetPrefs(parts.prefs);
    SetResources(parts.resources);
    SetPlatform(parts.platform);
    SetAudio(parts.audio);
    SetHaptics(parts.haptics);
    SetRenderer(parts.renderer);
    SetTexts(parts.localization);
    SetGameServices(parts.gameServices);
    SetAds(parts.ads);
}

std::string Services::Text(std::string_view key) const { return Texts().Get(key); }

// Passing null later puts the null form back, so a part can be taken out again while running.
void Services::SetPrefs(IPreferenceStore* part) { parts_.prefs = OrNull<IPreferenceStore>(part, nulls_->prefs); }
void Services::SetResources(IResources* part) { parts_.resources = OrNull<IResources>(part, nulls_->resources); }
void Services::SetPlatform(IPlatform* part) { parts_.platform = OrNull<IPlatform>(part, nulls_->platform); }
void Services::SetAudio(IAudioDevice* part) { parts_.audio = OrNull<IAudioDevice>(part, nulls_->audio); }
void Services::SetHaptics(IHaptics* part) { parts_.haptics = OrNull<IHaptics>(part, nulls_->haptics); }
void Services::SetRenderer(IRenderer* part) { parts_.renderer = OrNull<IRenderer>(part, nulls_->renderer); }
void Services::SetTexts(Localization* part) { parts_.localization = OrNull(part, nulls_->localization); }
void Services::SetGameServices(IGameServices* part) {
    parts_.gameServices = OrNull<IGameServices>(part, nulls_->gameServices);
}
void Services::SetAds(IAds* part) { parts_.ads = OrNull<IAds>(part, nulls_->ads); }

} // namespace engine
