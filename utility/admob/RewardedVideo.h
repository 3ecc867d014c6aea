// A rewarded video unit: one SDK rewarded ad, created with the unit and loaded again after each
// show.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Ads.h"
#include "utility/admob/AdUnit.h"
#include "utility/admob/MainThreadRelay.h"

namespace Orvik::AdMob {

class RewardedVideo {
public:
    RewardedVideo(UnitContext context, std::string name, std::string_view unitId);
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    const std::string Name;
    NameCallback OnLoaded;
    ReasonCallback OnLoadFailed;
    NameCallback OnShow;
    ReasonCallback OnShowFailed;
    NameCallback OnClose;
    EarnedCallback OnEarned;
    PaidCallback OnPaid;

    // While the SDK object reports itself loaded.
    bool IsReady() const { return view_ && view_->IsLoaded(); }
    bool HasView() const { return view_ != nullptr; }
    engine::IRewardedAd* GetView() const { return view_.get(); }

    void Load();
    void Show();
    // Destroys and drops the SDK object.
    void Destroy();

private:
    engine::AdEvents Events();

    std::unique_ptr<engine::IRewardedAd> view_;
    engine::AdRequest adRequest_;
    MainThreadRelay events_; // last: closes before the ad goes
};

} // namespace Orvik::AdMob
