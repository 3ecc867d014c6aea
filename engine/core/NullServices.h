// The null form of every device part, owned by the runtime: what a part left out of a runtime's
// ServiceParts is. Each does nothing harmful and says once, in the log, what is missing where the
// player would notice (settings that are not kept, no haptics, no ads).
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/render/IRenderer.h"
#include "engine/services/Ads.h"
#include "engine/services/GameServices.h"
#include "engine/services/Haptics.h"
#include "engine/services/Localization.h"
#include "engine/services/Platform.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Resources.h"

namespace engine {

// Keeps nothing: every read gives its default.
class NullPreferenceStore final : public IPreferenceStore {
public:
    std::int32_t GetInt(std::string_view, std::int32_t defaultValue) const override;
    float GetFloat(std::string_view, float defaultValue) const override;
    std::string GetString(std::string_view, std::string_view defaultValue) const override;
    void SetInt(std::string_view, std::int32_t) override { Tell(); }
    void SetFloat(std::string_view, float) override { Tell(); }
    void SetString(std::string_view, std::string_view) override { Tell(); }
    bool HasKey(std::string_view) const override { return false; }
    void DeleteKey(std::string_view) override {}
    bool Flush() override { return true; }

private:
    void Tell() const;
    mutable bool told_ = false;
};

// A desktop with nothing to take a link or a shared text.
class NullPlatform final : public IPlatform {
public:
    bool IsMobile() const override { return false; }
    PlatformKind Kind() const override { return PlatformKind::Desktop; }
    std::string DeviceModel() const override { return {}; }
    std::string OperatingSystem() const override { return {}; }
    std::string DeviceId() const override { return {}; }
    std::string Language() const override { return std::string(Localization::kFallbackLanguage); }
    bool OpenURL(std::string_view) override { return false; }
    ShareOutcome Share(std::string_view) override { return ShareOutcome::Failed; }
};

class NullRenderer final : public IRenderer {
public:
    void Render(Runtime&) override {}
};

// Says so on the first call.
class NullDeviceHaptics final : public IHaptics {
public:
    bool Initialize() override;
    void Release() override;
    void Play(HapticPreset) override {}

private:
    void Tell();
    bool told_ = false;
};

// Units are created but get no ad object, and the start never completes, so nothing loads.
class NullAds final : public IAds {
public:
    void SetRequestConfiguration(const RequestConfiguration&) override {}
    void Initialize(StartCompletion) override;
    std::unique_ptr<IBannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override { return {}; }
    std::unique_ptr<IInterstitialAd> CreateInterstitialAd(const std::string&) override { return {}; }
    std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string&) override { return {}; }
    void LoadRewardedInterstitialAd(const std::string&, const AdRequest&, RewardedInterstitialLoaded) override {}
    AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int) override { return AdSize::Banner(); }
};

class NullServices {
public:
    NullServices() = default;
    NullServices(const NullServices&) = delete;
    NullServices& operator=(const NullServices&) = delete;

    NullPreferenceStore prefs;
    MemoryResources resources;
    NullPlatform platform;
    NullAudioDevice audio;
    NullDeviceHaptics haptics;
    NullRenderer renderer;
    Localization localization; // no tables: every text is its key
    NullGameServices gameServices;
    NullAds ads;
};

} // namespace engine
