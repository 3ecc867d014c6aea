// The ads SDK of this game: no network, no personal data, nothing drawn. Units load after a short
// delay; a full-screen show raises the opening event at once and, a moment later, the earned event
// (rewarded kinds) and the close. Banners show and hide without events, since nobody clicks them.
// Like a real SDK it answers on a thread of its own, started at the first request; where there
// are no threads (the browser), it hands its delayed work to the page's timers instead.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/services/Ads.h"

namespace platform {

class OfflineAds : public engine::IAds {
public:
    struct Options {
        double startSeconds = 0.05;
        double loadSeconds = 0.5;
        double showSeconds = 1.0; // how long a full-screen ad "plays"
        double rewardAmount = 1.0;
        std::string rewardType = "Reward";
        // Runs work once after the seconds, on the caller's thread, in due order (equal times in
        // the order given). When set, no thread is started and every answer comes through it.
        std::function<void(double seconds, std::function<void()> work)> after{};
    };

    OfflineAds();
    explicit OfflineAds(Options options);
    // Stops the thread; events still waiting are dropped (those handed to `after` do nothing when
    // they come). Ad objects must be gone by then.
    ~OfflineAds() override;
    OfflineAds(const OfflineAds&) = delete;
    OfflineAds& operator=(const OfflineAds&) = delete;

    void SetRequestConfiguration(const engine::RequestConfiguration& configuration) override;
    void Initialize(StartCompletion completion) override;
    std::unique_ptr<engine::IBannerView> CreateBannerView(const std::string& unitId, engine::AdSize size,
                                                          engine::AdPosition position) override;
    std::unique_ptr<engine::IInterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::unique_ptr<engine::IRewardedAd> CreateRewardedAd(const std::string& unitId) override;
    void LoadRewardedInterstitialAd(const std::string& unitId, const engine::AdRequest& request,
                                    RewardedInterstitialLoaded completion) override;
    // The banner height of a phone, across the width asked for.
    engine::AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int width) override;

    // The configuration applied last (it goes nowhere).
    engine::RequestConfiguration Configuration() const;

    class Worker;

private:
    Options options_;
    mutable std::mutex configMutex_;
    engine::RequestConfiguration configuration_;
    std::unique_ptr<Worker> worker_; // last: its thread stops before the rest goes
};

} // namespace platform
