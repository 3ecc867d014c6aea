/*
 * Shows a rewarded video on request and keeps the music in step with it. ShowRewardAd pauses the
 * music once a video has started, and the handlers that OnEnable subscribes to the registry's
 * events resume it. A request that cannot start, or a video that fails to show, ends in a message
 * to the player. The registry must therefore exist when the component is enabled, since
 * subscribing happens nowhere else.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "game/settings/AudioManager.h"
#include "game/ui/MessageController.h"
#include "utility/admob/AdMobManager.h"

namespace Brisvan {
namespace {

using Orvik::AdMob::AdMobManager;

void ResumeMusic() {
    WithInstance<AudioManager>([](AudioManager& audio) { audio.ResumeMusic(); });
}

// Subscribes `fn` to `event` and returns how to take it off again.
template <class E, class F> std::function<void()> Subscribe(E& event, F fn) {
    const auto token = event.Subscribe(std::move(fn));
    // The closure keeps a reference to the event, so it may run only while the event's owner is
    // alive; Unsubscribe checks that first.
    return [&event, token] { event.Unsubscribe(token); };
}

} // namespace

// Looks the kind up in kItemTypeNames: ItemType::None gives "None", and a value without a row
// gives "Unknown", which ShowRewardAd would then pass on as the unit name.
std::string_view ToName(ItemType type) {
    for (const auto& entry : kItemTypeNames)
        if (entry.value == type) return entry.name;
    return "Unknown";
}

void AdManager::Initialize() {
    engine::Log::Debug("Initialize AdManager...");
}

void AdManager::ShowRewardAd(ItemType type) {
    AdMobManager* ads = AdMobManager::Instance();
    if (!ads) return;
    const std::string name(ToName(type));
    // Showing is tried only when the unit is ready, and the music is paused only after the show
    // call returns true, so a refusal leaves it playing.
    if (ads->IsReadyRewardedVideo(name) && ads->ShowRewardedVideo(name)) {
        // The music comes back through the registry's events.
        WithInstance<AudioManager>([](AudioManager& audio) { audio.PauseMusic(); });
        return;
    }
    ShowNotReady();
}

void AdManager::HideBanner(const std::string& name) {
    if (AdMobManager* ads = AdMobManager::Instance()) ads->HideBanner(name);
}

void AdManager::OnClosed(const std::string&) { ResumeMusic(); }
void AdManager::OnFailed(const std::string&, const std::string&) { ResumeMusic(); }
void AdManager::RewardEarned(const std::string&, double) { ResumeMusic(); } // no reward is granted

// Unlike OnFailed, this also tells the player, who asked for the video.
void AdManager::OnShowRewardAdFailed(const std::string&, const std::string&) {
    ResumeMusic();
    ShowNotReady();
}

void AdManager::ShowNotReady() {
    const std::string text = GetRuntime().GetServices().Text("Comment_NotReadyAd");
    WithInstance<MessageController>([&](MessageController& m) { m.ShowMessage(MessageBoxType::Single, text); });
}

void AdManager::OnEnable() {
    AdMobManager* ads = AdMobManager::Instance();
    if (!ads) return;
    subscribedTo_ = engine::HandleTo(ads);
    const auto self = engine::HandleTo(this);
    // Each handler checks this component still lives: the registry may outlast it.
    unsubscribe_.push_back(Subscribe(ads->OnInterstitialClose, [self](const std::string& n) {
        if (self) self->OnClosed(n);
    }));
    unsubscribe_.push_back(Subscribe(ads->OnInterstitialShowFailed, [self](const std::string& n, const std::string& r) {
        if (self) self->OnFailed(n, r);
    }));
    unsubscribe_.push_back(Subscribe(ads->OnRewardedVideoClose, [self](const std::string& n) {
        if (self) self->OnClosed(n);
    }));
    unsubscribe_.push_back(Subscribe(ads->OnRewardedVideoShowFailed, [self](const std::string& n, const std::string& r) {
        if (self) self->OnShowRewardAdFailed(n, r);
    }));
    unsubscribe_.push_back(Subscribe(ads->OnRewardedVideoEarned, [self](const std::string& n, double amount) {
        if (self) self->RewardEarned(n, amount);
    }));
}

void AdManager::OnDisable() { Unsubscribe(); }

void AdManager::Unsubscribe() {
    // A registry that is gone took its events with it: nothing to take off.
    if (subscribedTo_)
        for (auto& off : unsubscribe_) off();
    // Emptying the list makes a second call harmless and lets the next OnEnable start afresh,
    // without double subscriptions.
    unsubscribe_.clear();
    subscribedTo_.Reset();
}

} // namespace Brisvan
