// A scriptable ads SDK for tests: each unit id fills or fails with a reason, loads at once or only
// when told, shows or fails to; paid and other events are raised on request; and everything it
// raises can come from a worker thread, as a real SDK's events do. It records every call.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Ads.h"

namespace testing_support {

class FakeAds : public engine::IAds {
public:
    enum class Kind { Banner, Interstitial, Rewarded, RewardedInterstitial };

    struct Script {
        bool fill = true; // false: loads fail with failReason
        std::string failReason = "No fill";
        bool slow = false;          // loads wait for FinishLoads()
        std::string showFailReason; // not empty: every show fails with it
        bool playToEnd = true;      // a show raises opening, earned (rewarded kinds) and closed at once
        double rewardAmount = 10;
    };

    // What one ad object looks like now. Rewarded interstitials appear when a load delivers one.
    struct Ad {
        Kind kind = Kind::Banner;
        std::string unitId;
        engine::AdSize size;
        engine::AdPosition position = engine::AdPosition::Top;
        bool loaded = false;
        bool visible = false; // banners: on screen (a loaded banner is, until hidden)
        bool destroyed = false;
        int loadRequests = 0;
        int shows = 0;
        int hides = 0;
    };

    FakeAds() = default;
    ~FakeAds() override;
    FakeAds(const FakeAds&) = delete;
    FakeAds& operator=(const FakeAds&) = delete;

    // --- script ---
    void SetScript(const std::string& unitId, Script script);
    void SetDefaultScript(Script script);
    // From now on every event and completion comes from one worker thread, in order.
    void RaiseFromWorker();
    // Blocks until the worker has raised everything queued so far.
    void WaitIdle();
    // False: the start completion waits for CompleteStart().
    void SetStartAtOnce(bool atOnce);
    engine::AdSize adaptiveSize{411, 61};

    // --- triggers (every live ad of the unit id) ---
    void CompleteStart();
    void FinishLoads(); // every slow load ends now, as its unit's script says
    void RaiseLoaded(const std::string& unitId);
    void RaiseLoadFailed(const std::string& unitId, const std::string& reason);
    void RaiseOpening(const std::string& unitId);
    void RaiseShowFailed(const std::string& unitId, const std::string& reason);
    void RaiseClosed(const std::string& unitId);
    // Rewarded: the earned event; rewarded interstitial: the reward callback of its last show.
    void RaiseEarned(const std::string& unitId, double amount);
    void RaisePaid(const std::string& unitId, const std::string& currency, std::int64_t micros);

    // --- record ---
    // Every call in order: "SetRequestConfiguration", "Initialize", "CreateBannerView <id>",
    // "CreateInterstitialAd <id>", "CreateRewardedAd <id>", "LoadRewardedInterstitialAd <id>",
    // "LoadAd <id>", "Show <id>", "Hide <id>", "Destroy <id>".
    std::vector<std::string> Calls() const;
    std::vector<engine::RequestConfiguration> Configurations() const;
    std::vector<Ad> Ads() const;
    std::optional<Ad> Find(const std::string& unitId) const; // the first ad of the id
    int LoadRequests(const std::string& unitId) const;
    int StartRequests() const;

    // IAds
    void SetRequestConfiguration(const engine::RequestConfiguration& configuration) override;
    void Initialize(StartCompletion completion) override;
    std::unique_ptr<engine::IBannerView> CreateBannerView(const std::string& unitId, engine::AdSize size,
                                                          engine::AdPosition position) override;
    std::unique_ptr<engine::IInterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::unique_ptr<engine::IRewardedAd> CreateRewardedAd(const std::string& unitId) override;
    void LoadRewardedInterstitialAd(const std::string& unitId, const engine::AdRequest& request,
                                    RewardedInterstitialLoaded completion) override;
    engine::AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int width) override;

    struct Record; // one ad object's state, shared with the object handed out
    // Used by the ad objects handed out.
    void Load(const std::shared_ptr<Record>& ad);
    void Show(const std::shared_ptr<Record>& ad, std::function<void(const engine::Reward&)> rewarded);
    void Hide(const std::shared_ptr<Record>& ad);
    void Subscribe(const std::shared_ptr<Record>& ad, engine::AdEvents events);
    void Destroy(const std::shared_ptr<Record>& ad);
    void Drop(const std::shared_ptr<Record>& ad); // the object was deleted (not a Destroy call)
    bool IsLoaded(const std::shared_ptr<Record>& ad) const;

private:
    using Lock = std::unique_lock<std::mutex>;
    Script ScriptOf(const std::string& unitId) const;
    std::shared_ptr<Record> Add(Kind kind, const std::string& unitId, Lock& held);
    void ResolveLoad(const std::shared_ptr<Record>& ad);
    void ResolveRewardedInterstitialLoad(const std::string& unitId, RewardedInterstitialLoaded completion);
    // Runs `work` now or on the worker; `work` raises through Emit.
    void Dispatch(std::function<void()> work);
    // Calls one handler of a live ad, outside the lock.
    template <class... A, class... B>
    void Emit(const std::shared_ptr<Record>& ad, std::function<void(A...)> engine::AdEvents::*event,
              B&&... args);
    void EachLive(const std::string& unitId, const std::function<void(const std::shared_ptr<Record>&)>& fn);
    void RunWorker();

    mutable std::mutex mutex_;
    std::map<std::string, Script> scripts_;
    Script defaultScript_;
    bool startAtOnce_ = true;
    StartCompletion start_;
    int startRequests_ = 0;
    std::vector<std::string> calls_;
    std::vector<engine::RequestConfiguration> configurations_;
    std::vector<std::shared_ptr<Record>> ads_;
    std::map<std::string, int> loadRequests_;
    std::vector<std::function<void()>> pendingLoads_;

    bool useWorker_ = false;
    bool stopping_ = false;
    int busy_ = 0; // work queued or running on the worker
    std::deque<std::function<void()>> work_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread worker_;
};

} // namespace testing_support
