// What the full-screen unit kinds share: one SDK ad object of type View, created with the unit,
// its events moved to the main thread and handed on under the unit's name, and loaded again after
// each show. Interstitial and RewardedVideo are this with their own SDK object (and, for the
// rewarded video, the earned event). On removal an interstitial keeps its (destroyed) SDK object's
// reference while a rewarded video drops it: `KeepsDestroyedView` says which.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Ads.h"
#include "engine/services/Log.h"
#include "utility/admob/AdUnit.h"
#include "utility/admob/MainThreadRelay.h"

namespace Orvik::AdMob {

template <class View, bool KeepsDestroyedView> class FullScreenUnit {
public:
    FullScreenUnit(const FullScreenUnit&) = delete;
    FullScreenUnit& operator=(const FullScreenUnit&) = delete;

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
    View* GetView() const { return view_.get(); }

    void Load() {
        if (HasView()) view_->LoadAd(adRequest_);
    }
    void Show() {
        if (HasView()) view_->Show();
    }
    // Destroys the SDK object; nothing loads or shows it again.
    void Destroy() {
        events_.Close();
        if (HasView()) view_->Destroy();
        destroyed_ = true;
        if (!KeepsDestroyedView) view_.reset();
    }

protected:
    // `kind` names the unit in its log line ("Interstitial", "Rewarded Video").
    FullScreenUnit(const UnitContext& context, std::string name, std::string_view kind)
        : Name(std::move(name)), events_(context.mainThread) {
        engine::Log::Debug("Orv:: Initialize " + std::string(kind) + " Ad: " + Name);
    }
    ~FullScreenUnit() = default;

    // Takes the SDK object and subscribes the unit's events to it.
    void Adopt(std::unique_ptr<View> view, engine::AdEvents events) {
        view_ = std::move(view);
        if (view_) view_->Subscribe(std::move(events));
    }

    // The events every kind hands on; a kind adds its own before adopting the object.
    engine::AdEvents CommonEvents() {
        engine::AdEvents e;
        e.loaded = events_.template Bind<>([this] {
            if (OnLoaded) OnLoaded(Name);
        });
        e.loadFailed = events_.template Bind<const std::string&>([this](const std::string& error) {
            if (OnLoadFailed) OnLoadFailed(Name, error);
        });
        e.opening = events_.template Bind<>([this] {
            if (OnShow) OnShow(Name);
        });
        e.showFailed = events_.template Bind<const std::string&>([this](const std::string& error) {
            if (OnShowFailed) OnShowFailed(Name, error);
        });
        e.closed = events_.template Bind<>([this] {
            if (OnClose) OnClose(Name);
        });
        e.paid = events_.template Bind<const engine::AdValue&>([this](const engine::AdValue& value) {
            if (OnPaid) OnPaid(Name, value.currencyCode, value.valueMicros);
        });
        return e;
    }

    MainThreadRelay& Relay() { return events_; }

private:
    std::unique_ptr<View> view_;
    engine::AdRequest adRequest_;
    bool destroyed_ = false;
    MainThreadRelay events_; // last: closes before the ad goes
};

} // namespace Orvik::AdMob
