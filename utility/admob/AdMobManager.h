// The ad unit registry: configures the ads SDK from AdMobSettings, creates one unit per configured
// entry, starts the SDK, keeps the units loaded, and shows, hides and answers for units by name.
// Each unit event reaches the main thread first, then comes out here as one event (with the
// unit's name) and one "Orv:: " log line. The scene holds it on an object named "AdMobManager".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/services/Ads.h"
#include "engine/services/Log.h"
#include "utility/admob/AdMobSettings.h"
#include "utility/admob/Banner.h"
#include "utility/admob/Event.h"
#include "utility/admob/Interstitial.h"
#include "utility/admob/MainThreadRelay.h"
#include "utility/admob/RewardedInterstitial.h"
#include "utility/admob/RewardedVideo.h"
#include "utility/singleton/Singleton.h"

namespace Orvik::AdMob {

class AdMobManager : public Orvik::Singleton::TinySingletonInstance<AdMobManager> {
public:
    using NameEvent = Event<const std::string&>;
    using ReasonEvent = Event<const std::string&, const std::string&>;
    using EarnedEvent = Event<const std::string&, double>;
    using PaidEvent = Event<const std::string&, const std::string&, std::int64_t>;

    AdMobManager();
    ~AdMobManager() override;

    // Set by the scene before Initialize().
    AdMobSettings settings;

    // The base line, then Init().
    void Initialize() override;
    // False until the SDK reports that it has started.
    bool IsInitialized() const { return isInitialized_; }

    void Init();
    void CreateViews();
    // This device's id in upper case, empty without a platform.
    std::string GetTestDeviceId() const;
    // A value outside BannerType gives the smart banner size.
    static engine::AdSize GetAdSize(BannerType type);
    // The endless loop: a load pass of every kind, then AutoLoadDelay seconds, again.
    engine::Task AutoLoadAllAds();

    void CreateBanner(const std::string& name, const std::string& unitid, BannerPosition pos,
                      BannerType type);
    void CreateInterstitial(const std::string& name, const std::string& unitid);
    void CreateRewardedInterstitial(const std::string& name, const std::string& unitid);
    void CreateRewardedVideo(const std::string& name, const std::string& unitid);

    // One load pass: every unit of the kind that is not ready gets a request.
    void LoadBannerAds();
    void LoadInterstitialAds();
    void LoadRewardedInterstitialAds();
    void LoadRewardedVideoAds();

    // The first unit of the name is shown (readiness is not tested); false when no unit bears it.
    bool ShowBanner(const std::string& name);
    // Every banner of the name.
    void HideBanner(const std::string& name);
    bool ShowInterstitial(const std::string& name);
    bool ShowRewardedInterstitial(const std::string& name);
    bool ShowRewardedVideo(const std::string& name);

    // True at the first ready unit of the name; each unit of the name passed over while not ready
    // writes a line, and a name no unit bears writes one.
    bool IsReadyBanner(const std::string& name);
    bool IsReadyInterstitial(const std::string& name);
    bool IsReadyRewardedInterstitial(const std::string& name);
    bool IsReadyRewardedVideo(const std::string& name);

    // Destroy the SDK objects of every unit of a kind; the units stay, never ready again.
    void RemoveBannerAds();
    void RemoveInterstitialAds();
    void RemoveRewardedInterstitialAds();
    void RemoveRewardedVideoAds();

    const std::vector<std::string>& TestDeviceIds() const { return testDeviceIds_; }
    const std::vector<std::unique_ptr<Banner>>& BannerList() const { return bannerList_; }
    const std::vector<std::unique_ptr<Interstitial>>& InterstitialList() const { return interstitialList_; }
    const std::vector<std::unique_ptr<RewardedInterstitial>>& RewardedInterstitialList() const {
        return rewardedInterstitialList_;
    }
    const std::vector<std::unique_ptr<RewardedVideo>>& RewardedVideoList() const {
        return rewardedVideoList_;
    }

    // Raised on the main thread, before the matching log line.
    Event<> OnInitialized;
    NameEvent OnBannerLoaded, OnBannerShow, OnBannerHide;
    ReasonEvent OnBannerLoadFailed;
    PaidEvent OnBannerPaid;
    NameEvent OnInterstitialLoaded, OnInterstitialShow, OnInterstitialClose;
    ReasonEvent OnInterstitialLoadFailed, OnInterstitialShowFailed;
    PaidEvent OnInterstitialPaid;
    NameEvent OnRewardedInterstitialLoaded, OnRewardedInterstitialShow, OnRewardedInterstitialClose;
    ReasonEvent OnRewardedInterstitialFailed;
    EarnedEvent OnRewardedInterstitialEarned;
    PaidEvent OnRewardedInterstitialPaid;
    NameEvent OnRewardedVideoLoaded, OnRewardedVideoShow, OnRewardedVideoClose;
    ReasonEvent OnRewardedVideoLoadFailed, OnRewardedVideoShowFailed;
    EarnedEvent OnRewardedVideoEarned;
    PaidEvent OnRewardedVideoPaid;

protected:
    void OnDestroy() override;

private:
    UnitContext Context();
    void Started();
    // A unit callback that raises `event` and then writes the line `line` makes of the same
    // arguments; a registry already marked destroyed hears nothing more.
    template <class... A, class Line> std::function<void(A...)> Handler(Event<A...>& event, Line line) {
        return [this, &event, line](A... args) {
            if (IsDestroyed()) return;
            event.Raise(args...);
            engine::Log::Debug(line(args...));
        };
    }

    bool isInitialized_ = false;
    std::vector<std::string> testDeviceIds_;
    std::vector<std::unique_ptr<Banner>> bannerList_;
    std::vector<std::unique_ptr<Interstitial>> interstitialList_;
    std::vector<std::unique_ptr<RewardedInterstitial>> rewardedInterstitialList_;
    std::vector<std::unique_ptr<RewardedVideo>> rewardedVideoList_;
    // Carries the SDK's start completion; opened by Init().
    std::unique_ptr<MainThreadRelay> start_;
};

} // namespace Orvik::AdMob
