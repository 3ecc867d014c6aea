#include "utility/admob/RewardedInterstitial.h"

#include "engine/services/Log.h"

namespace Orvik::AdMob {

RewardedInterstitial::RewardedInterstitial(UnitContext context, std::string name, std::string_view unitId)
    : Name(std::move(name)), UnitID(TrimUnitId(unitId)), sdk_(context.sdk), mainThread_(context.mainThread),
      loads_(context.mainThread) {
    engine::Log::Debug("Orv:: Rewarded Interstitial Ad: " + Name);
}

void RewardedInterstitial::Load() {
    engine::Log::Debug("OOOO:: Rewarded Interstitial Ad Load.");
    if (!sdk_ || destroyed_) return;
    // The completion may come on the SDK's thread; the ad it carries is moved with it, in a holder
    // a std::function can copy.
    using Holder = std::shared_ptr<std::unique_ptr<engine::IRewardedInterstitialAd>>;
    auto arrived = loads_.Bind<Holder>([this](const Holder& ad) { Loaded(std::move(*ad)); });
    sdk_->LoadRewardedInterstitialAd(
        UnitID, adRequest_,
        [arrived](std::unique_ptr<engine::IRewardedInterstitialAd> ad, const std::string&) {
            arrived(std::make_shared<std::unique_ptr<engine::IRewardedInterstitialAd>>(std::move(ad)));
        });
}

void RewardedInterstitial::Loaded(std::unique_ptr<engine::IRewardedInterstitialAd> ad) {
    // A load that ends without an ad changes nothing; the next pass asks again.
    if (!ad) return;
    viewEvents_ = std::make_unique<MainThreadRelay>(mainThread_); // the old ad's events end here
    view_ = std::move(ad);
    isReady_ = true;
    engine::AdEvents e;
    e.showFailed = viewEvents_->Bind<const std::string&>([this](const std::string& error) {
        if (OnFailed) OnFailed(Name, error);
    });
    e.opening = viewEvents_->Bind<>([this] {
        if (OnShow) OnShow(Name);
    });
    e.closed = viewEvents_->Bind<>([this] {
        if (OnClose) OnClose(Name);
    });
    e.paid = viewEvents_->Bind<const engine::AdValue&>([this](const engine::AdValue& value) {
        if (OnPaid) OnPaid(Name, value.currencyCode, value.valueMicros);
    });
    view_->Subscribe(std::move(e));
    if (OnLoaded) OnLoaded(Name);
}

void RewardedInterstitial::Show() {
    if (!view_ || !viewEvents_) return;
    view_->Show(viewEvents_->Bind<const engine::Reward&>([this](const engine::Reward& reward) {
        if (OnEarned) OnEarned(Name, reward.amount);
    }));
}

void RewardedInterstitial::Destroy() {
    loads_.Close();
    viewEvents_.reset();
    if (view_) view_->Destroy();
    view_.reset();
    isReady_ = false;
    destroyed_ = true;
}

} // namespace Orvik::AdMob
