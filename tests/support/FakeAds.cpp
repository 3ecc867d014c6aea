/*
 * Plays the part of an ad service for tests: it answers loads and shows as scripts say, raises
 * events on demand and records the calls made. Each ad is a shared record, and the objects handed
 * to the caller only forward to the fake, which keeps the record after they are gone. One mutex
 * guards the whole state, and it is released before a handler is called, so handlers may call back
 * in. Events pass through one dispatch step, which runs them in place or queues them for a worker
 * thread.
 */
#include "tests/support/FakeAds.h"

#include <utility>

namespace testing_support {

// Shared by the ad object, the fake's list and any queued work, so work that runs late still finds
// its record and can see that the ad was destroyed.
struct FakeAds::Record {
    Ad state;
    engine::AdEvents events;
    // Kept apart from the events because a rewarded interstitial is given its reward handler with
    // each show.
    std::function<void(const engine::Reward&)> reward; // of the last show
};

namespace {

using Record = FakeAds::Record;

// Holds no state of its own. It keeps a plain reference to the fake and uses it even in its
// destructor, so the fake must outlive it.
class FakeBanner : public engine::IBannerView {
public:
    FakeBanner(FakeAds& fake, std::shared_ptr<Record> ad) : fake_(fake), ad_(std::move(ad)) {}
    ~FakeBanner() override { fake_.Drop(ad_); }
    void Subscribe(engine::AdEvents events) override { fake_.Subscribe(ad_, std::move(events)); }
    void Destroy() override { fake_.Destroy(ad_); }
    void LoadAd(const engine::AdRequest&) override { fake_.Load(ad_); }
    void Show() override { fake_.Show(ad_, nullptr); }
    void Hide() override { fake_.Hide(ad_); }

private:
    FakeAds& fake_;
    std::shared_ptr<Record> ad_;
};

// Serves interstitial and rewarded ads alike, as both have the same calls. The kind in the record
// tells them apart when one is shown.
template <class Interface> class FakeFullScreen : public Interface {
public:
    FakeFullScreen(FakeAds& fake, std::shared_ptr<Record> ad) : fake_(fake), ad_(std::move(ad)) {}
    ~FakeFullScreen() override { fake_.Drop(ad_); }
    void Subscribe(engine::AdEvents events) override { fake_.Subscribe(ad_, std::move(events)); }
    void Destroy() override { fake_.Destroy(ad_); }
    void LoadAd(const engine::AdRequest&) override { fake_.Load(ad_); }
    bool IsLoaded() const override { return fake_.IsLoaded(ad_); }
    void Show() override { fake_.Show(ad_, nullptr); }

private:
    FakeAds& fake_;
    std::shared_ptr<Record> ad_;
};

// Has no load call: the object is only handed out once its load has been filled.
class FakeRewardedInterstitial : public engine::IRewardedInterstitialAd {
public:
    FakeRewardedInterstitial(FakeAds& fake, std::shared_ptr<Record> ad) : fake_(fake), ad_(std::move(ad)) {}
    ~FakeRewardedInterstitial() override { fake_.Drop(ad_); }
    void Subscribe(engine::AdEvents events) override { fake_.Subscribe(ad_, std::move(events)); }
    void Destroy() override { fake_.Destroy(ad_); }
    void Show(std::function<void(const engine::Reward&)> rewarded) override {
        fake_.Show(ad_, std::move(rewarded));
    }

private:
    FakeAds& fake_;
    std::shared_ptr<Record> ad_;
};

} // namespace

// The flag is set under the lock, or the worker could miss the wake-up between its check and its
// sleep. The lock must be released before the join, since the worker needs it to leave. Work being
// run is finished first, and work still queued is dropped.
FakeAds::~FakeAds() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// --- script ---------------------------------------------------------------------------------

void FakeAds::SetScript(const std::string& unitId, Script script) {
    std::lock_guard lock(mutex_);
    scripts_[unitId] = std::move(script);
}

void FakeAds::SetDefaultScript(Script script) {
    std::lock_guard lock(mutex_);
    defaultScript_ = std::move(script);
}

// Takes no lock itself, so the caller must hold the mutex. A unit without a script of its own gets
// the default one.
FakeAds::Script FakeAds::ScriptOf(const std::string& unitId) const {
    const auto it = scripts_.find(unitId);
    return it == scripts_.end() ? defaultScript_ : it->second;
}

void FakeAds::SetStartAtOnce(bool atOnce) {
    std::lock_guard lock(mutex_);
    startAtOnce_ = atOnce;
}

// From here on dispatched work is queued for the worker. A second call starts no second thread.
void FakeAds::RaiseFromWorker() {
    std::lock_guard lock(mutex_);
    useWorker_ = true;
    if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
}

// Waits for queued work and for the piece being run. Never call it from a handler on the worker:
// that piece still counts as busy, so the wait would not end.
void FakeAds::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return busy_ == 0; });
}

// Callers release the mutex first, because work run in place takes it again and may call handlers
// that come back into the fake.
void FakeAds::Dispatch(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (useWorker_) {
            work_.push_back(std::move(work));
            ++busy_;
            wake_.notify_all();
            return;
        }
    }
    work();
}

void FakeAds::RunWorker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        // Checked before the queue is looked at, so stopping does not wait for queued work.
        if (stopping_) return;
        auto work = std::move(work_.front());
        work_.pop_front();
        // The work runs unlocked, so it can read the state and dispatch more.
        lock.unlock();
        work();
        lock.lock();
        // Counted down only after the work is done. If the work queued another piece, the count
        // went from 1 to 2 and is now 1, so waiters stay until that piece has run too.
        if (--busy_ == 0) idle_.notify_all();
    }
}

// The member pointer picks which handler to call. The handler is copied under the lock and called
// after it, so it may destroy or resubscribe its own ad without pulling the running function away.
// An ad destroyed before this point gets no event.
template <class... A, class... B>
void FakeAds::Emit(const std::shared_ptr<Record>& ad, std::function<void(A...)> engine::AdEvents::*event,
                   B&&... args) {
    std::function<void(A...)> handler;
    {
        std::lock_guard lock(mutex_);
        if (ad->state.destroyed) return;
        handler = ad->events.*event;
    }
    if (handler) handler(std::forward<B>(args)...);
}

// Collects the matching ads first and calls out after unlocking, because a handler may create ads
// and so change the list being walked. If one handler destroys a later ad, the check made when its
// event is raised still stops it.
void FakeAds::EachLive(const std::string& unitId,
                       const std::function<void(const std::shared_ptr<Record>&)>& fn) {
    std::vector<std::shared_ptr<Record>> live;
    {
        std::lock_guard lock(mutex_);
        for (const auto& ad : ads_)
            if (ad->state.unitId == unitId && !ad->state.destroyed) live.push_back(ad);
    }
    for (const auto& ad : live)
        fn(ad);
}

// --- triggers -------------------------------------------------------------------------------

void FakeAds::CompleteStart() {
    StartCompletion completion;
    {
        std::lock_guard lock(mutex_);
        // Taking the completion out means that a second call finds nothing and does nothing.
        completion = std::exchange(start_, {});
    }
    if (completion) Dispatch(std::move(completion));
}

void FakeAds::FinishLoads() {
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(mutex_);
        // Swapped out first, so a slow load requested by a handler during this loop waits for the
        // next call.
        pending.swap(pendingLoads_);
    }
    for (auto& load : pending)
        Dispatch(std::move(load));
}

void FakeAds::RaiseLoaded(const std::string& unitId) {
    // Only the event is raised: the record's loaded flag stays as it was.
    EachLive(unitId,
             [this](const auto& ad) { Dispatch([this, ad] { Emit(ad, &engine::AdEvents::loaded); }); });
}

void FakeAds::RaiseLoadFailed(const std::string& unitId, const std::string& reason) {
    // The outer lambda may capture by reference, as it runs before this method returns. The inner
    // one may run later on the worker, so it holds its own copies.
    EachLive(unitId, [&](const auto& ad) {
        Dispatch([this, ad, reason] { Emit(ad, &engine::AdEvents::loadFailed, reason); });
    });
}

void FakeAds::RaiseOpening(const std::string& unitId) {
    EachLive(unitId,
             [this](const auto& ad) { Dispatch([this, ad] { Emit(ad, &engine::AdEvents::opening); }); });
}

void FakeAds::RaiseShowFailed(const std::string& unitId, const std::string& reason) {
    EachLive(unitId, [&](const auto& ad) {
        Dispatch([this, ad, reason] { Emit(ad, &engine::AdEvents::showFailed, reason); });
    });
}

void FakeAds::RaiseClosed(const std::string& unitId) {
    EachLive(unitId,
             [this](const auto& ad) { Dispatch([this, ad] { Emit(ad, &engine::AdEvents::closed); }); });
}

void FakeAds::RaiseEarned(const std::string& unitId, double amount) {
    EachLive(unitId, [&](const auto& ad) {
        Dispatch([this, ad, amount] {
            const engine::Reward reward{"coins", amount};
            std::function<void(const engine::Reward&)> rewarded;
            {
                std::lock_guard lock(mutex_);
                if (ad->state.destroyed) return;
                // The handler to call depends on the kind, which is why the common way of raising
                // events is not used here. A rewarded interstitial that was never shown has no
                // handler, and nothing happens.
                rewarded = ad->state.kind == Kind::RewardedInterstitial ? ad->reward : ad->events.earned;
            }
            if (rewarded) rewarded(reward);
        });
    });
}

void FakeAds::RaisePaid(const std::string& unitId, const std::string& currency, std::int64_t micros) {
    EachLive(unitId, [&](const auto& ad) {
        Dispatch([this, ad, value = engine::AdValue{currency, micros}] {
            Emit(ad, &engine::AdEvents::paid, value);
        });
    });
}

// --- record ---------------------------------------------------------------------------------

std::vector<std::string> FakeAds::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<engine::RequestConfiguration> FakeAds::Configurations() const {
    std::lock_guard lock(mutex_);
    return configurations_;
}

// Destroyed ads are listed too, in the order of creation. The copies stay as they are while the
// worker goes on.
std::vector<FakeAds::Ad> FakeAds::Ads() const {
    std::lock_guard lock(mutex_);
    std::vector<Ad> out;
    for (const auto& ad : ads_)
        out.push_back(ad->state);
    return out;
}

// Gives the first ad created for the unit, even if it was destroyed and another has followed it.
std::optional<FakeAds::Ad> FakeAds::Find(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    for (const auto& ad : ads_)
        if (ad->state.unitId == unitId) return ad->state;
    return std::nullopt;
}

// Counts by unit and not by ad, so it includes rewarded interstitial loads that were not filled
// and left no record.
int FakeAds::LoadRequests(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    const auto it = loadRequests_.find(unitId);
    return it == loadRequests_.end() ? 0 : it->second;
}

int FakeAds::StartRequests() const {
    std::lock_guard lock(mutex_);
    return startRequests_;
}

// --- IAds -----------------------------------------------------------------------------------

void FakeAds::SetRequestConfiguration(const engine::RequestConfiguration& configuration) {
    std::lock_guard lock(mutex_);
    calls_.push_back("SetRequestConfiguration");
    configurations_.push_back(configuration);
}

void FakeAds::Initialize(StartCompletion completion) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back("Initialize");
        ++startRequests_;
        start_ = std::move(completion);
        // Without an immediate start the completion is held until a test asks for it. The call
        // below is outside this block because it takes the mutex itself.
        if (!startAtOnce_) return;
    }
    CompleteStart();
}

// The lock is not used, only asked for: a caller has to have one at hand, which is a reminder that
// the list may be changed only under the mutex.
std::shared_ptr<Record> FakeAds::Add(Kind kind, const std::string& unitId, Lock&) {
    auto ad = std::make_shared<Record>();
    ad->state.kind = kind;
    ad->state.unitId = unitId;
    ads_.push_back(ad);
    return ad;
}

std::unique_ptr<engine::IBannerView> FakeAds::CreateBannerView(const std::string& unitId, engine::AdSize size,
                                                               engine::AdPosition position) {
    Lock lock(mutex_);
    calls_.push_back("CreateBannerView " + unitId);
    auto ad = Add(Kind::Banner, unitId, lock);
    ad->state.size = size;
    ad->state.position = position;
    return std::make_unique<FakeBanner>(*this, ad);
}

std::unique_ptr<engine::IInterstitialAd> FakeAds::CreateInterstitialAd(const std::string& unitId) {
    Lock lock(mutex_);
    calls_.push_back("CreateInterstitialAd " + unitId);
    return std::make_unique<FakeFullScreen<engine::IInterstitialAd>>(*this,
                                                                     Add(Kind::Interstitial, unitId, lock));
}

std::unique_ptr<engine::IRewardedAd> FakeAds::CreateRewardedAd(const std::string& unitId) {
    Lock lock(mutex_);
    calls_.push_back("CreateRewardedAd " + unitId);
    return std::make_unique<FakeFullScreen<engine::IRewardedAd>>(*this, Add(Kind::Rewarded, unitId, lock));
}

void FakeAds::LoadRewardedInterstitialAd(const std::string& unitId, const engine::AdRequest&,
                                         RewardedInterstitialLoaded completion) {
    auto work = [this, unitId, completion = std::move(completion)] {
        ResolveRewardedInterstitialLoad(unitId, completion);
    };
    {
        std::lock_guard lock(mutex_);
        calls_.push_back("LoadRewardedInterstitialAd " + unitId);
        ++loadRequests_[unitId];
        // Only the speed is looked up now. Whether the load is filled is decided when it resolves,
        // so a test can change the script in between.
        if (ScriptOf(unitId).slow) {
            pendingLoads_.push_back(std::move(work));
            return;
        }
    }
    Dispatch(std::move(work));
}

void FakeAds::ResolveRewardedInterstitialLoad(const std::string& unitId,
                                              RewardedInterstitialLoaded completion) {
    std::shared_ptr<Record> ad;
    Script script;
    {
        Lock lock(mutex_);
        script = ScriptOf(unitId);
        // A filled load creates the ad, already loaded. An unfilled one leaves no record, and the
        // caller gets null and the reason.
        if (script.fill) {
            ad = Add(Kind::RewardedInterstitial, unitId, lock);
            ad->state.loaded = true;
            ad->state.loadRequests = 1;
        }
    }
    if (!completion) return;
    if (ad)
        completion(std::make_unique<FakeRewardedInterstitial>(*this, ad), "");
    else
        completion(nullptr, script.failReason);
}

engine::AdSize FakeAds::CurrentOrientationAnchoredAdaptiveBannerSize(int width) {
    std::lock_guard lock(mutex_);
    // The height does not depend on the width asked for.
    return {width, adaptiveSize.height};
}

// --- the ad objects -------------------------------------------------------------------------

void FakeAds::Load(const std::shared_ptr<Record>& ad) {
    {
        std::lock_guard lock(mutex_);
        // The request is recorded even if the ad was destroyed, but resolving it then does
        // nothing.
        calls_.push_back("LoadAd " + ad->state.unitId);
        ++loadRequests_[ad->state.unitId];
        ++ad->state.loadRequests;
        if (ScriptOf(ad->state.unitId).slow) {
            pendingLoads_.push_back([this, ad] { ResolveLoad(ad); });
            return;
        }
    }
    Dispatch([this, ad] { ResolveLoad(ad); });
}

void FakeAds::ResolveLoad(const std::shared_ptr<Record>& ad) {
    Script script;
    {
        std::lock_guard lock(mutex_);
        if (ad->state.destroyed) return;
        script = ScriptOf(ad->state.unitId);
        // A load that is not filled leaves the flag alone, so an ad loaded earlier stays loaded.
        if (script.fill) {
            ad->state.loaded = true;
            // A loaded banner goes on screen by itself, as on a phone.
            if (ad->state.kind == Kind::Banner) ad->state.visible = true;
        }
    }
    if (script.fill)
        Emit(ad, &engine::AdEvents::loaded);
    else
        Emit(ad, &engine::AdEvents::loadFailed, script.failReason);
}

void FakeAds::Show(const std::shared_ptr<Record>& ad, std::function<void(const engine::Reward&)> rewarded) {
    Script script;
    Kind kind;
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back("Show " + ad->state.unitId);
        // A show after the ad was destroyed appears among the calls, but is not counted and raises
        // nothing.
        if (ad->state.destroyed) return;
        ++ad->state.shows;
        kind = ad->state.kind;
        if (kind == Kind::Banner) {
            ad->state.visible = true;
            return;
        }
        script = ScriptOf(ad->state.unitId);
        // The scripted failure comes first and leaves the ad loaded, so it can be shown again once
        // the script changes. Only a show that goes through uses up the load.
        if (!script.showFailReason.empty())
            failure = script.showFailReason;
        else if (!ad->state.loaded)
            failure = "Ad is not loaded";
        else if (kind != Kind::RewardedInterstitial)
            ad->state.loaded = false; // one show per load
        // Copied and not moved, because the dispatched work below takes the same handler.
        if (kind == Kind::RewardedInterstitial) ad->reward = rewarded;
    }
    if (!failure.empty()) {
        Dispatch([this, ad, failure] { Emit(ad, &engine::AdEvents::showFailed, failure); });
        return;
    }
    // The script is captured as it stood at the time of the show. For a rewarded ad played to its
    // end the order is opening, earned, closed.
    Dispatch([this, ad, script, kind, rewarded = std::move(rewarded)] {
        Emit(ad, &engine::AdEvents::opening);
        // Otherwise the ad stays open, and the test raises the remaining events itself.
        if (!script.playToEnd) return;
        const engine::Reward reward{"coins", script.rewardAmount};
        if (kind == Kind::Rewarded) Emit(ad, &engine::AdEvents::earned, reward);
        if (kind == Kind::RewardedInterstitial && rewarded) rewarded(reward);
        Emit(ad, &engine::AdEvents::closed);
    });
}

void FakeAds::Hide(const std::shared_ptr<Record>& ad) {
    std::lock_guard lock(mutex_);
    calls_.push_back("Hide " + ad->state.unitId);
    if (ad->state.destroyed) return;
    ++ad->state.hides;
    ad->state.visible = false;
}

void FakeAds::Subscribe(const std::shared_ptr<Record>& ad, engine::AdEvents events) {
    std::lock_guard lock(mutex_);
    // Replaces the whole set: handlers from an earlier subscription are gone.
    ad->events = std::move(events);
}

// The record stays in the list, marked, so tests can still look at it. Clearing the events also
// lets go of whatever the handlers had captured.
void FakeAds::Destroy(const std::shared_ptr<Record>& ad) {
    std::lock_guard lock(mutex_);
    calls_.push_back("Destroy " + ad->state.unitId);
    ad->state.destroyed = true;
    ad->state.loaded = false;
    ad->state.visible = false;
    ad->events = {};
}

// Called when an ad object is deleted. It silences the ad as destroying does but adds nothing to
// the calls, so a test can tell an explicit destroy from a mere deletion.
void FakeAds::Drop(const std::shared_ptr<Record>& ad) {
    std::lock_guard lock(mutex_);
    ad->state.destroyed = true;
    ad->events = {};
}

bool FakeAds::IsLoaded(const std::shared_ptr<Record>& ad) const {
    std::lock_guard lock(mutex_);
    return ad->state.loaded && !ad->state.destroyed;
}

} // namespace testing_support
