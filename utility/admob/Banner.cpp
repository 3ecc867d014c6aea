/*
 * Wraps one SDK banner view whose events reach the unit's callbacks through the main-thread relay.
 * The constructor creates the view and subscribes before any Load() can run. Without an SDK or a
 * view, Load(), Show() and Hide() do nothing.
 */
#include "utility/admob/Banner.h"

#include "engine/services/Log.h"

namespace Orvik::AdMob {

Banner::Banner(UnitContext context, std::string name, std::string_view unitId, engine::AdSize size,
               BannerPosition position, bool isAdaptive)
    : Name(std::move(name)), events_(context.mainThread) {
    engine::Log::Debug("Orv:: Initialize Banner Ad: " + Name);
    if (!context.sdk) return;
    if (isAdaptive)
        size = context.sdk->CurrentOrientationAnchoredAdaptiveBannerSize(engine::AdSize::FullWidth);
    // The cast passes the number through unchanged, so BannerPosition's values must stay in step
    // with engine::AdPosition.
    view_ =
        context.sdk->CreateBannerView(TrimUnitId(unitId), size, static_cast<engine::AdPosition>(position));
    if (view_) view_->Subscribe(Events());
}

engine::AdEvents Banner::Events() {
    engine::AdEvents e;
    e.loaded = events_.Bind<>([this] {
        // The SDK puts a loaded banner on screen; ours appears only when the game asks.
        if (view_) view_->Hide();
        // Set before the callback, so a subscriber that asks IsReady() inside OnLoaded gets true.
        isReady_ = true;
        if (OnLoaded) OnLoaded(Name);
    });
    // Leaves isReady_ alone: a banner that loaded earlier still counts as ready after a failed
    // reload.
    e.loadFailed = events_.Bind<const std::string&>([this](const std::string& error) {
        if (OnLoadFailed) OnLoadFailed(Name, error);
    });
    e.opening = events_.Bind<>([this] {
        if (OnShow) OnShow(Name);
    });
    e.closed = events_.Bind<>([this] {
        if (OnHide) OnHide(Name);
    });
    e.paid = events_.Bind<const engine::AdValue&>([this](const engine::AdValue& value) {
        if (OnPaid) OnPaid(Name, value.currencyCode, value.valueMicros);
    });
    return e;
}

void Banner::Load() {
    if (HasView()) view_->LoadAd(adRequest_);
}

void Banner::Show() {
    if (HasView()) view_->Show();
}

void Banner::Hide() {
    if (HasView()) view_->Hide();
}

void Banner::Destroy() {
    // Events still on their way belong to the view that is going.
    events_.Close();
    if (HasView()) view_->Destroy();
    // view_ is kept, so this flag alone turns HasView() false and makes a second Destroy() skip
    // the SDK call.
    destroyed_ = true;
    isReady_ = false;
}

} // namespace Orvik::AdMob
