// A banner unit: one SDK banner view, loaded in place and kept hidden until the game shows it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Ads.h"
#include "utility/admob/AdMobSettings.h"
#include "utility/admob/AdUnit.h"
#include "utility/admob/MainThreadRelay.h"

namespace Orvik::AdMob {

class Banner {
public:
    // An adaptive banner takes the SDK's anchored adaptive size at full width instead of `size`.
    Banner(UnitContext context, std::string name, std::string_view unitId, engine::AdSize size,
           BannerPosition position, bool isAdaptive);
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    const std::string Name;
    NameCallback OnLoaded;
    ReasonCallback OnLoadFailed;
    NameCallback OnShow; // the SDK's opening event
    NameCallback OnHide; // the SDK's closed event
    PaidCallback OnPaid;

    // Set by a successful load, cleared only by Destroy().
    bool IsReady() const { return isReady_; }
    // A view that has not been destroyed.
    bool HasView() const { return view_ && !destroyed_; }
    engine::IBannerView* GetView() const { return view_.get(); }

    void Load();
    void Show();
    void Hide();
    // Destroys the view (the reference stays) and clears IsReady; nothing loads or shows it again.
    void Destroy();

private:
    engine::AdEvents Events();

    std::unique_ptr<engine::IBannerView> view_;
    engine::AdRequest adRequest_;
    bool isReady_ = false;
    bool destroyed_ = false;
    // Declared last, so it closes before the view goes.
    MainThreadRelay events_;
};

} // namespace Orvik::AdMob
