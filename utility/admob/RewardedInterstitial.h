// A rewarded interstitial unit: it has no SDK object until a load delivers one, and it stays
// ready after a show until it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Ads.h"
#include "utility/admob/AdUnit.h"
#include "utility/admob/MainThreadRelay.h"

namespace Orvik::AdMob {

class RewardedInterstitial {
public:
    RewardedInterstitial(UnitContext context, std::string name, std::string_view unitId);
    RewardedInterstitial(const RewardedInterstitial&) = delete;
    RewardedInterstitial& operator=(const RewardedInterstitial&) = delete;

    const std::string Name;
    const std::string UnitID; // trimmed
    NameCallback OnLoaded;
    ReasonCallback OnFailed; // the ad failed to present
    NameCallback OnShow;
    NameCallback OnClose;
    EarnedCallback OnEarned;
    PaidCallback OnPaid;

    bool IsReady() const { return isReady_; }
    // Destroyed units are not loaded again.
    bool IsDestroyed() const { return destroyed_; }
    engine::IRewardedInterstitialAd* GetView() const { return view_.get(); }

    void Load();
    void Show();
    // Destroys and drops the ad, clears IsReady; a load still under way is dropped when it ends.
    void Destroy();

private:
    void Loaded(std::unique_ptr<engine::IRewardedInterstitialAd> ad);

    engine::IAds* sdk_;
    engine::MainThreadQueue* mainThread_;
    std::unique_ptr<engine::IRewardedInterstitialAd> view_;
    engine::AdRequest adRequest_;
    bool isReady_ = false;
    bool destroyed_ = false;
    // Both close before the ad goes: the one of the loads, and one per delivered ad.
    std::unique_ptr<MainThreadRelay> viewEvents_;
    MainThreadRelay loads_;
};

} // namespace Orvik::AdMob
