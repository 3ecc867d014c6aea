/*
 * Plays the part of an ad network with timed callbacks. Each ad object shares an AdState with the
 * work it queues on the one Worker, so queued work can still run after the ad object has gone and
 * finds out there whether it may raise anything. Loads and shows go through QueueLoad and
 * QueueShow, which wait out the configured seconds and then raise the subscribed events. The ad
 * objects keep plain references to the worker and the options, so they must be destroyed before
 * the OfflineAds that made them.
 */
#include "platform/common/OfflineAds.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

// One thread that runs work at its due time, in due order (equal times in the order given); or,
// given a scheduler, the scheduler's timers, with work that outlives the worker dropped.
class OfflineAds::Worker {
public:
    using Clock = std::chrono::steady_clock;
    using Scheduler = std::function<void(double seconds, std::function<void()> work)>;

    explicit Worker(Scheduler after) : after_(std::move(after)) {}

    // Dropping alive_ first turns work already handed to a scheduler into a no-op. The flag is set
    // under the mutex so that Run cannot check it, miss the notification and then sleep for good.
    ~Worker() {
        alive_.reset();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Waits for the work item in progress; there is no thread to join when a scheduler is used
        // or nothing was ever queued.
        if (thread_.joinable()) thread_.join();
    }

    void After(double seconds, std::function<void()> work) {
        if (after_) {
            // A negative or NaN delay fails the comparison and counts as 0. The weak pointer lets
            // the work see that the worker has gone without keeping anything of it alive.
            after_(seconds > 0 ? seconds : 0, [alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
                if (const auto living = alive.lock()) work();
            });
            return;
        }
        const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(seconds > 0 ? seconds : 0));
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            queue_.emplace(due, std::move(work));
            // Started under the lock so that two first callers cannot both start a thread; the new
            // thread waits in Run for the mutex until this scope ends.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        // The thread may be sleeping until a later item is due, so it has to look at the front of
        // the queue again.
        wake_.notify_all();
    }

private:
    // Every wait goes back to the top of the loop, which covers spurious wakes, a stop and newly
    // queued earlier work. For example, while it sleeps towards an item due in 0.5 s, one queued
    // with 0 s wakes it, becomes the front and runs first.
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (queue_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const auto due = queue_.begin()->first;
            if (Clock::now() < due) {
                wake_.wait_until(lock, due);
                continue;
            }
            // Taken out of the queue before unlocking, since other threads may change the front
            // meanwhile. The lock is released during the call so that the work can itself call
            // After.
            auto work = std::move(queue_.begin()->second);
            queue_.erase(queue_.begin());
            lock.unlock();
            work();
            lock.lock();
        }
    }

    Scheduler after_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // watched by work handed to after_
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

namespace {

// What an ad object and the work queued for it share. A raise holds `raising`, and Destroy takes
// it too, so once Destroy returns no handler is running or starts; it is recursive so a handler
// may destroy its own ad.
struct AdState {
    std::string unitId;
    // Atomic because IsLoaded and Show use these flags without taking `raising`.
    std::atomic<bool> loaded{false};
    std::atomic<bool> visible{false};
    std::atomic<bool> shown{false};
    std::recursive_mutex raising;
    engine::AdEvents events;
    bool destroyed = false;

    // The event is named by a pointer to member, so one function serves handlers of different
    // signatures. An event nobody subscribed to is skipped.
    template <class... A, class... B>
    void Raise(std::function<void(A...)> engine::AdEvents::*event, B&&... args) {
        std::lock_guard lock(raising);
        if (destroyed) return;
        if (const auto& handler = events.*event) handler(std::forward<B>(args)...);
    }
    void Subscribe(engine::AdEvents e) {
        std::lock_guard lock(raising);
        events = std::move(e);
    }
    // Clearing the handlers also releases whatever they captured. A second call changes nothing,
    // which matters because destructors call this after an explicit Destroy too.
    void Destroy() {
        std::lock_guard lock(raising);
        destroyed = true;
        loaded = false;
        events = {};
    }
    // The answer can be out of date as soon as the lock is released, so queued work checks
    // `destroyed` again when it runs.
    bool IsDestroyed() {
        std::lock_guard lock(raising);
        return destroyed;
    }
};

constexpr const char* kNoUnitId = "Offline ads: no unit id";
constexpr const char* kNotLoaded = "Offline ads: the ad is not loaded";

void QueueLoad(OfflineAds::Worker& worker, double seconds, const std::shared_ptr<AdState>& state,
               bool showsWhenLoaded) {
    worker.After(seconds, [state, showsWhenLoaded] {
        // Held across the check, the flags and the event, so a Destroy from another thread cannot
        // fall between them; Raise locks the same mutex again, which needs it to be recursive.
        std::lock_guard lock(state->raising);
        if (state->destroyed) return;
        if (state->unitId.empty()) {
            state->Raise(&engine::AdEvents::loadFailed, std::string(kNoUnitId));
            return;
        }
        // Set before the event is raised, so a handler may call Show straight from it.
        state->loaded = true;
        // A banner goes on screen when it loads, as on a phone.
        if (showsWhenLoaded) state->visible = true;
        state->Raise(&engine::AdEvents::loaded);
    });
}

// Opening now, then the reward (when there is one) and the close after `seconds`.
void QueueShow(OfflineAds::Worker& worker, const OfflineAds::Options& o,
               const std::shared_ptr<AdState>& state, std::function<void(const engine::Reward&)> rewarded) {
    // Queued even with no delay, so the handler runs from the worker and not inside the caller's
    // Show. With showSeconds at 1.0, the reward and the close follow about one second later.
    worker.After(0, [state] { state->Raise(&engine::AdEvents::opening); });
    const engine::Reward reward{o.rewardType, o.rewardAmount};
    worker.After(o.showSeconds, [state, reward, rewarded = std::move(rewarded)] {
        if (rewarded) {
            // The reward callback is called directly, not through Raise, so it needs the same lock
            // and check here. If it destroys the ad, the close below is not raised.
            std::lock_guard lock(state->raising);
            if (!state->destroyed) rewarded(reward);
        }
        state->Raise(&engine::AdEvents::closed);
    });
}

class OfflineBanner : public engine::IBannerView {
public:
    OfflineBanner(OfflineAds::Worker& worker, const OfflineAds::Options& options, std::string unitId)
        : worker_(worker), options_(options), state_(std::make_shared<AdState>()) {
        state_->unitId = std::move(unitId);
    }
    ~OfflineBanner() override { state_->Destroy(); }
    void Subscribe(engine::AdEvents events) override { state_->Subscribe(std::move(events)); }
    void Destroy() override { state_->Destroy(); }
    void LoadAd(const engine::AdRequest&) override {
        if (!state_->IsDestroyed()) QueueLoad(worker_, options_.loadSeconds, state_, true);
    }
    void Show() override { state_->visible = true; }
    void Hide() override { state_->visible = false; }

private:
    OfflineAds::Worker& worker_;
    const OfflineAds::Options& options_;
    std::shared_ptr<AdState> state_;
};

// Interstitial and rewarded ads differ only in the reward at the end.
template <class Interface, bool Rewarded> class OfflineFullScreen : public Interface {
public:
    OfflineFullScreen(OfflineAds::Worker& worker, const OfflineAds::Options& options, std::string unitId)
        : worker_(worker), options_(options), state_(std::make_shared<AdState>()) {
        state_->unitId = std::move(unitId);
    }
    ~OfflineFullScreen() override { state_->Destroy(); }
    void Subscribe(engine::AdEvents events) override { state_->Subscribe(std::move(events)); }
    void Destroy() override { state_->Destroy(); }
    void LoadAd(const engine::AdRequest&) override {
        if (!state_->IsDestroyed()) QueueLoad(worker_, options_.loadSeconds, state_, false);
    }
    bool IsLoaded() const override { return state_->loaded; }
    void Show() override {
        if (state_->IsDestroyed()) return;
        // One show per load.
        if (!state_->loaded.exchange(false)) {
            worker_.After(0,
                          [s = state_] { s->Raise(&engine::AdEvents::showFailed, std::string(kNotLoaded)); });
            return;
        }
        // Stays empty for an interstitial, and QueueShow then goes straight to the close.
        std::function<void(const engine::Reward&)> rewarded;
        if constexpr (Rewarded)
            rewarded = [s = state_](const engine::Reward& r) {
                // Looked up when the reward is due, not at Show, so a later Subscribe counts.
                // QueueShow holds `raising` around this call.
                if (const auto& earned = s->events.earned) earned(r);
            };
        QueueShow(worker_, options_, state_, std::move(rewarded));
    }

private:
    OfflineAds::Worker& worker_;
    const OfflineAds::Options& options_;
    std::shared_ptr<AdState> state_;
};

// Exists only once its load has succeeded, so it has no LoadAd and no loaded flag to check.
// `shown` never goes back to false, which limits each object to one show, and the reward goes to
// the callback given to Show instead of the earned event.
class OfflineRewardedInterstitial : public engine::IRewardedInterstitialAd {
public:
    OfflineRewardedInterstitial(OfflineAds::Worker& worker, const OfflineAds::Options& options,
                                std::string unitId)
        : worker_(worker), options_(options), state_(std::make_shared<AdState>()) {
        state_->unitId = std::move(unitId);
    }
    ~OfflineRewardedInterstitial() override { state_->Destroy(); }
    void Subscribe(engine::AdEvents events) override { state_->Subscribe(std::move(events)); }
    void Destroy() override { state_->Destroy(); }
    void Show(std::function<void(const engine::Reward&)> rewarded) override {
        if (state_->IsDestroyed()) return;
        if (state_->shown.exchange(true)) {
            worker_.After(0, [s = state_] {
                s->Raise(&engine::AdEvents::showFailed, std::string("Offline ads: the ad was shown already"));
            });
            return;
        }
        QueueShow(worker_, options_, state_, std::move(rewarded));
    }

private:
    OfflineAds::Worker& worker_;
    const OfflineAds::Options& options_;
    std::shared_ptr<AdState> state_;
};

} // namespace

OfflineAds::OfflineAds() : OfflineAds(Options{}) {}

// The scheduler is read from options_, not from the moved-from parameter; this relies on options_
// being declared before worker_.
OfflineAds::OfflineAds(Options options)
    : options_(std::move(options)), worker_(std::make_unique<Worker>(options_.after)) {}

// Defined here because unique_ptr needs the complete Worker type to delete it.
OfflineAds::~OfflineAds() = default;

void OfflineAds::SetRequestConfiguration(const engine::RequestConfiguration& configuration) {
    std::lock_guard lock(configMutex_);
    configuration_ = configuration;
}

engine::RequestConfiguration OfflineAds::Configuration() const {
    std::lock_guard lock(configMutex_);
    return configuration_;
}

void OfflineAds::Initialize(StartCompletion completion) {
    worker_->After(options_.startSeconds, [completion = std::move(completion)] {
        if (completion) completion();
    });
}

std::unique_ptr<engine::IBannerView> OfflineAds::CreateBannerView(const std::string& unitId, engine::AdSize,
                                                                  engine::AdPosition) {
    return std::make_unique<OfflineBanner>(*worker_, options_, unitId);
}

std::unique_ptr<engine::IInterstitialAd> OfflineAds::CreateInterstitialAd(const std::string& unitId) {
    return std::make_unique<OfflineFullScreen<engine::IInterstitialAd, false>>(*worker_, options_, unitId);
}

std::unique_ptr<engine::IRewardedAd> OfflineAds::CreateRewardedAd(const std::string& unitId) {
    return std::make_unique<OfflineFullScreen<engine::IRewardedAd, true>>(*worker_, options_, unitId);
}

void OfflineAds::LoadRewardedInterstitialAd(const std::string& unitId, const engine::AdRequest&,
                                            RewardedInterstitialLoaded completion) {
    // With nobody to receive the ad, nothing is queued.
    if (!completion) return;
    Worker* worker = worker_.get();
    // Capturing `this` relies on worker_ being destroyed before options_: its destructor waits for
    // running work and drops the rest.
    worker->After(options_.loadSeconds, [this, worker, unitId, completion = std::move(completion)] {
        if (unitId.empty()) {
            completion(nullptr, kNoUnitId);
            return;
        }
        // Success passes an ad and an empty error; failure above passes a null ad and the reason.
        completion(std::make_unique<OfflineRewardedInterstitial>(*worker, options_, unitId), "");
    });
}

// The height is the same for every width: 320 gives 320 by 50.
engine::AdSize OfflineAds::CurrentOrientationAnchoredAdaptiveBannerSize(int width) {
    return {width, 50};
}

} // namespace platform
