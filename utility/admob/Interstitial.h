// An interstitial unit: one SDK interstitial ad, created with the unit and loaded again after
// each show.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Ads.h"
#include "utility/admob/AdUnit.h"
#include "utility/admob/MainThreadRelay.h"

namespace Orvik::AdMob {

class Interstitial {
public:
    Interstitial(UnitContext context, std::string name, std::string_view unitId);
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    const std::string Name;
    NameCallback OnLoaded;
    ReasonCallback OnLoadFailed;
    NameCallback OnShow;
    ReasonCallback OnShowFailed;
    NameCallback OnClose;
    PaidCallback OnPaid;

    // While the SDK object reports itself loaded.
    bool IsReady() const { return HasView() && view_->IsLoaded(); }
    bool HasView() const { return view_ && !destroyed_; }
    engine::IInterstitialAd* GetView() const { return view_.get(); }

    void Load();
    void Show();
    // Destroys the SDK object; the reference stays, and nothing loads or shows it again.
    void Destroy();

private:
    engine::AdEvents Events();

    std::unique_ptr<engine::IInterstitialAd> view_;
    engine::AdRequest adRequest_;
    bool destroyed_ = false;
    MainThreadRelay events_; // last: closes before the ad goes
};

} // namespace Orvik::AdMob
