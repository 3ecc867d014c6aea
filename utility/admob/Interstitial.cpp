#include "utility/admob/Interstitial.h"

#include "engine/services/Log.h"

namespace Orvik::AdMob {

Interstitial::Interstitial(UnitContext context, std::string name, std::string_view unitId)
    : Name(std::move(name)), events_(context.mainThread) {
    engine::Log::Write("Orv:: Initialize Interstitial Ad: " + Name);
    if (!context.sdk) return;
    view_ = context.sdk->CreateInterstitialAd(TrimUnitId(unitId));
    if (view_) view_->Subscribe(Events());
}

engine::AdEvents Interstitial::Events() {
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
    e.paid = events_.Bind<const engine::AdValue&>([this](const engine::AdValue& value) {
        if (OnPaid) OnPaid(Name, value.currencyCode, value.valueMicros);
    });
    return e;
}

void Interstitial::Load() {
    if (HasView()) view_->LoadAd(adRequest_);
}

void Interstitial::Show() {
    if (HasView()) view_->Show();
}

void Interstitial::Destroy() {
    events_.Close();
    if (HasView()) view_->Destroy();
    destroyed_ = true;
}

} // namespace Orvik::AdMob
