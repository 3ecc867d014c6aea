#include "utility/admob/RewardedVideo.h"

#include "engine/services/Log.h"

namespace Orvik::AdMob {

RewardedVideo::RewardedVideo(UnitContext context, std::string name, std::string_view unitId)
    : Name(std::move(name)), events_(context.mainThread) {
    engine::Log::Write("Orv:: Initialize Rewarded Video Ad: " + Name);
    if (!context.sdk) return;
    view_ = context.sdk->CreateRewardedAd(TrimUnitId(unitId));
    if (view_) view_->Subscribe(Events());
}

engine::AdEvents RewardedVideo::Events() {
    engine::AdEvents e;
    e.loaded = events_.Bind<>([this] {
        if (OnLoaded) OnLoaded(Name);
    });
    e.loadFailed = events_.Bind<const std::string&>([this](const std::string& error) {
        if (OnLoadFailed) OnLoadFailed(Name, error);
    });
    e.opening = events_.Bind<>([this] {
        if (OnShow) OnShow(Name);
    });
    e.showFailed = events_.Bind<const std::string&>([this](const std::string& error) {
        if (OnShowFailed) OnShowFailed(Name, error);
    });
    e.closed = events_.Bind<>([this] {
        if (OnClose) OnClose(Name);
    });
    e.earned = events_.Bind<const engine::Reward&>([this](const engine::Reward& reward) {
        if (OnEarned) OnEarned(Name, reward.amount);
    });
    e.paid = events_.Bind<const engine::AdValue&>([this](const engine::AdValue& value) {
        if (OnPaid) OnPaid(Name, value.currencyCode, value.valueMicros);
    });
    return e;
}

void RewardedVideo::Load() {
    if (view_) view_->LoadAd(adRequest_);
}

void RewardedVideo::Show() {
    if (view_) view_->Show();
}

void RewardedVideo::Destroy() {
    events_.Close();
    if (!view_) return;
    view_->Destroy();
    view_.reset();
}

} // namespace Orvik::AdMob
