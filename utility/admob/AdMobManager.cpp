/*
 * Turns the ad settings into units and carries calls and events between the game and the ads SDK
 * by unit name. Init configures the SDK, creates units from the four settings lists and then
 * starts the SDK; the completion returns through a relay to Started, which begins loading and
 * raises OnInitialized. The units stay in four vectors in creation order, which name lookups walk
 * from the front. Unit callbacks go through Handler, which raises the manager's event and then
 * logs. Removal destroys the units' SDK objects but leaves the units in the vectors until the
 * manager itself goes.
 */
#include "utility/admob/AdMobManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

namespace Orvik::AdMob {
namespace {

// The ad plumbing's every step is a developer's line.
void Write(const std::string& line) {
    engine::Log::Debug(line);
}

// The shortest text that reads back as the same number: "1", "0.5", "1234567".
std::string AmountText(double amount) {
    return engine::ShortestText(amount);
}

// The first unit of the name, or none.
template <class List> auto* FindFirst(const List& list, const std::string& name) {
    // The list keeps ownership: the caller gets a borrowed pointer, good for as long as the unit
    // stays in the list.
    for (const auto& unit : list)
        if (unit->Name == name) return unit.get();
    // The cast is needed because auto* deduces one type from both returns, and a bare nullptr
    // would not match the unit pointer returned above.
    return static_cast<typename List::value_type::pointer>(nullptr);
}

template <class List>
bool IsReadyByName(const List& list, const std::string& name, const char* notReady, const char* notFound) {
    // Set only when a unit bears the name but is not ready, so it separates the two ways of
    // answering false. With two units "A", the first not ready and the second ready, one line is
    // written and the answer is true.
    bool found = false;
    for (const auto& unit : list) {
        if (unit->Name != name) continue;
        if (unit->IsReady()) return true;
        found = true;
        Write(notReady + name);
    }
    if (!found) engine::Log::Write(notFound + name); // a name the settings lack
    return false;
}

} // namespace

AdMobManager::AdMobManager() : testDeviceIds_{"SIMULATOR"} {}

AdMobManager::~AdMobManager() = default;

void AdMobManager::Initialize() {
    TinySingletonInstance::Initialize();
    Init();
}

// Gives the addresses of the runtime's own ads service and main thread queue, so the units and the
// start relay all work against the same two objects.
UnitContext AdMobManager::Context() {
    return {&GetRuntime().GetServices().Ads(), &GetRuntime().GetMainThreadQueue()};
}

void AdMobManager::Init() {
    // IsInitialized() answers false from here until Started has run.
    isInitialized_ = false;
    // The device's id joins the list in test mode only, and an empty one is left out.
    if (settings.IsTestMode) {
        const std::string id = GetTestDeviceId();
        if (!id.empty()) testDeviceIds_.push_back(TrimUnitId(id));
    }
    // Settings ids are added unless the list already holds exactly the same text: "SIMULATOR" in
    // the settings adds nothing, while "simulator" counts as another id.
    for (const std::string& id : settings.TestDeviceIds)
        if (std::find(testDeviceIds_.begin(), testDeviceIds_.end(), id) == testDeviceIds_.end())
            testDeviceIds_.push_back(id);

    // The configuration goes in before the units exist and before the SDK starts, so later load
    // passes run with the child tag and test devices in place. The tag's cast relies on
    // TagForChildType using the SDK's numbers.
    engine::IAds& sdk = GetRuntime().GetServices().Ads();
    engine::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = static_cast<engine::TagForChildDirectedTreatment>(settings.ChildTag);
    configuration.testDeviceIds = testDeviceIds_;
    sdk.SetRequestConfiguration(configuration);

    // The units must exist before the SDK is started, because the load pass that follows its
    // completion walks these lists and would find them empty.
    CreateViews();

    // The SDK may finish starting on a thread of its own; the rest happens on the main thread.
    start_ = std::make_unique<MainThreadRelay>(Context().mainThread);
    // start_ has to be set before this call, since the callback is bound through it. OnDestroy
    // closes the same relay.
    sdk.Initialize(start_->Bind<>([this] { Started(); }));
}

void AdMobManager::Started() {
    // The completion can arrive after the manager was marked destroyed; it must then neither load
    // nor raise events.
    if (IsDestroyed()) return;
    Write("Orv:: Admob Initialization complete.");
    // With auto-load on, the loop repeats the passes for as long as it runs. With it off, each
    // kind gets one pass here, and a later reload needs another call to the Load methods.
    if (settings.IsAutoLoad) {
        StartCoroutine(AutoLoadAllAds());
    } else {
        LoadBannerAds();
        LoadInterstitialAds();
        LoadRewardedInterstitialAds();
        LoadRewardedVideoAds();
    }
    // Set before the event is raised, so a listener that asks IsInitialized() already hears true.
    isInitialized_ = true;
    OnInitialized.Raise();
}

void AdMobManager::CreateViews() {
    // Settings order becomes list order, and names are not checked for duplicates. With two
    // banners named "Default", ShowBanner shows the first, while HideBanner hides both.
    for (const BannerData& b : settings.BannerList)
        CreateBanner(b.Name, b.UnitId.Android, b.AdPosition, b.AdSize);
    for (const InterstitialData& i : settings.InterstitialList)
        CreateInterstitial(i.Name, i.UnitId.Android);
    for (const RewardInterstitialData& r : settings.RewardInterstitialList)
        CreateRewardedInterstitial(r.Name, r.UnitId.Android);
    for (const RewardVideoData& r : settings.RewardVideoList)
        CreateRewardedVideo(r.Name, r.UnitId.Android);
}

std::string AdMobManager::GetTestDeviceId() const {
    std::string id = GetRuntime().GetServices().Platform().DeviceId();
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char may hold.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

engine::AdSize AdMobManager::GetAdSize(BannerType type) {
    switch (type) {
    case BannerType::Banner:
        return engine::AdSize::Banner();
    case BannerType::MediumRectangle:
        return engine::AdSize::MediumRectangle();
    case BannerType::IABBanner:
        return engine::AdSize::IABBanner();
    case BannerType::Leaderboard:
        return engine::AdSize::Leaderboard();
    case BannerType::SmartBanner:
        // Leaves the switch to share the return below with numbers outside the enumeration, such
        // as a 9 read from JSON, which EnumField keeps as it is.
        break;
    }
    return engine::AdSize::SmartBanner();
}

engine::Task AdMobManager::AutoLoadAllAds() {
    // The loop has no exit of its own. A pass only sends requests and does not wait for their
    // results, so a unit that failed to load is asked again on the next pass.
    for (;;) {
        LoadBannerAds();
        LoadInterstitialAds();
        LoadRewardedInterstitialAds();
        LoadRewardedVideoAds();
        // Read anew on each round, so a changed setting takes effect after the next pass.
        double delay = settings.AutoLoadDelay;
        // Catches NaN, infinity and negative numbers: a delay of -1 logs a warning each round and
        // waits 5 seconds. Zero is accepted as it stands.
        if (!std::isfinite(delay) || delay < 0) {
            engine::Log::Warning("Orv:: AutoLoadDelay " + AmountText(delay) + " is not a pause: waiting 5 s");
            delay = 5.0;
        }
        co_await engine::WaitSeconds{delay};
    }
}

// --- creation -------------------------------------------------------------------------------

void AdMobManager::CreateBanner(const std::string& name, const std::string& unitid, BannerPosition pos,
                                BannerType type) {
    const engine::AdSize size = GetAdSize(type);
    // Decided from the size, not the type, so a type number outside BannerType, which falls back
    // to the smart size, is adaptive as well.
    const bool isAdaptive = size == engine::AdSize::SmartBanner();
    auto unit = std::make_unique<Banner>(Context(), name, unitid, size, pos, isAdaptive);
    // The callbacks are set before the unit enters the list, so no load pass can reach a unit
    // whose events would go unheard.
    unit->OnLoaded =
        Handler(OnBannerLoaded, [](const std::string& n) { return "Orv:: Banner Ad Loaded: " + n; });
    unit->OnLoadFailed = Handler(OnBannerLoadFailed, [](const std::string& n, const std::string& reason) {
        return "Orv:: Banner Ad Load Failed: " + n + " => " + reason;
    });
    unit->OnShow = Handler(OnBannerShow, [](const std::string& n) { return "Orv:: Banner Ad Show: " + n; });
    unit->OnHide = Handler(OnBannerHide, [](const std::string& n) { return "Orv:: Banner Ad Hide: " + n; });
    unit->OnPaid =
        Handler(OnBannerPaid, [](const std::string& n, const std::string& currency, std::int64_t value) {
            // The value is logged as the integer the callback delivers, with no scaling to whole
            // currency units.
            return "Orv:: Banner Ad Paid: " + n + " - " + currency + " - " + std::to_string(value);
        });
    // Only the owning pointer moves into the vector, not the banner, so pointers from FindFirst
    // stay good when the vector grows.
    bannerList_.push_back(std::move(unit));
    Write("Orv:: CreateBanner: " + unitid);
}

void AdMobManager::CreateInterstitial(const std::string& name, const std::string& unitid) {
    auto unit = std::make_unique<Interstitial>(Context(), name, unitid);
    unit->OnLoaded = Handler(OnInterstitialLoaded,
                             [](const std::string& n) { return "Orv:: Interstitial Ad Loaded: " + n; });
    unit->OnLoadFailed =
        Handler(OnInterstitialLoadFailed, [](const std::string& n, const std::string& reason) {
            return "Orv:: Interstitial Ad Load Failed: " + n + " - " + reason;
        });
    unit->OnShow =
        Handler(OnInterstitialShow, [](const std::string& n) { return "Orv:: Interstitial Ad Show: " + n; });
    // Load and show failures are separate events here, so a listener can tell a missing ad from
    // one that would not open.
    unit->OnShowFailed =
        Handler(OnInterstitialShowFailed, [](const std::string& n, const std::string& reason) {
            return "Orv:: Interstitial Ad Show Failed: " + n + " - " + reason;
        });
    unit->OnClose = Handler(OnInterstitialClose,
                            [](const std::string& n) { return "Orv:: Interstitial Ad Close: " + n; });
    unit->OnPaid = Handler(
        OnInterstitialPaid, [](const std::string& n, const std::string& currency, std::int64_t value) {
            return "Orv:: Interstitial Ad Paid: " + n + " - " + currency + " - " + std::to_string(value);
        });
    interstitialList_.push_back(std::move(unit));
    Write("Orv:: CreateInterstitial: " + unitid);
}

void AdMobManager::CreateRewardedInterstitial(const std::string& name, const std::string& unitid) {
    auto unit = std::make_unique<RewardedInterstitial>(Context(), name, unitid);
    unit->OnLoaded = Handler(OnRewardedInterstitialLoaded, [](const std::string& n) {
        return "Orv:: Reward Interstitial Ad Loaded: " + n;
    });
    // This kind has a single failure callback, where the interstitial and the rewarded video have
    // one for loading and one for showing.
    unit->OnFailed =
        Handler(OnRewardedInterstitialFailed, [](const std::string& n, const std::string& reason) {
            return "Orv:: Reward Interstitial Ad Failed: " + n + " - " + reason;
        });
    unit->OnShow = Handler(OnRewardedInterstitialShow,
                           [](const std::string& n) { return "Orv:: Reward Interstitial Ad Show: " + n; });
    unit->OnClose = Handler(OnRewardedInterstitialClose,
                            [](const std::string& n) { return "Orv:: Reward Interstitial Ad Close: " + n; });
    unit->OnEarned = Handler(OnRewardedInterstitialEarned, [](const std::string& n, double amount) {
        // AmountText keeps a whole reward short: 1 is logged as "1", where std::to_string would
        // give "1.000000".
        return "Orv:: Reward Interstitial Ad Earned: " + n + " - " + AmountText(amount);
    });
    unit->OnPaid = Handler(OnRewardedInterstitialPaid, [](const std::string& n, const std::string& currency,
                                                          std::int64_t value) {
        return "Orv:: Reward Interstitial Ad Paid: " + n + " - " + currency + " - " + std::to_string(value);
    });
    rewardedInterstitialList_.push_back(std::move(unit));
    Write("Orv:: CreateRewardedInterstitial: " + unitid);
}

void AdMobManager::CreateRewardedVideo(const std::string& name, const std::string& unitid) {
    auto unit = std::make_unique<RewardedVideo>(Context(), name, unitid);
    unit->OnLoaded = Handler(OnRewardedVideoLoaded,
                             [](const std::string& n) { return "Orv:: Reward Video Ad Loaded: " + n; });
    unit->OnLoadFailed =
        Handler(OnRewardedVideoLoadFailed, [](const std::string& n, const std::string& reason) {
            return "Orv:: Reward Video Ad Load Failed: " + n + " - " + reason;
        });
    unit->OnShow =
        Handler(OnRewardedVideoShow, [](const std::string& n) { return "Orv:: Reward Video Ad Show: " + n; });
    unit->OnShowFailed =
        Handler(OnRewardedVideoShowFailed, [](const std::string& n, const std::string& reason) {
            return "Orv:: Reward Video Ad Show Failed: " + n + " - " + reason;
        });
    // Close carries only the name; the reward amount comes with the separate Earned event, so
    // closing alone does not tell that a reward was earned.
    unit->OnClose = Handler(OnRewardedVideoClose,
                            [](const std::string& n) { return "Orv:: Reward Video Ad Close: " + n; });
    // No dash before the amount, unlike the rewarded interstitial's line.
    unit->OnEarned = Handler(OnRewardedVideoEarned, [](const std::string& n, double amount) {
        return "Orv:: Reward Video Ad Earned: " + n + " " + AmountText(amount);
    });
    unit->OnPaid = Handler(
        OnRewardedVideoPaid, [](const std::string& n, const std::string& currency, std::int64_t value) {
            return "Orv:: Reward Video Ad Paid: " + n + " - " + currency + " - " + std::to_string(value);
        });
    rewardedVideoList_.push_back(std::move(unit));
    Write("Orv:: CreateRewardedVideo: " + unitid);
}

// --- load passes ----------------------------------------------------------------------------
// A pass cannot tell a pending request from none: every unit not ready is asked again.

void AdMobManager::LoadBannerAds() {
    // HasView keeps out units that have no view to load into; being not ready is not enough for a
    // request.
    for (const auto& b : bannerList_)
        if (!b->IsReady() && b->HasView()) b->Load();
}

void AdMobManager::LoadInterstitialAds() {
    for (const auto& i : interstitialList_)
        if (i->HasView() && !i->IsReady()) i->Load();
}

void AdMobManager::LoadRewardedInterstitialAds() {
    // This kind is filtered by IsDestroyed instead of HasView. Without that test, units destroyed
    // by RemoveRewardedInterstitialAds, which are never ready again, would be asked on every pass.
    for (const auto& r : rewardedInterstitialList_)
        if (!r->IsReady() && !r->IsDestroyed()) r->Load();
}

void AdMobManager::LoadRewardedVideoAds() {
    for (const auto& r : rewardedVideoList_)
        if (r->HasView() && !r->IsReady()) r->Load();
}

// --- show, hide, ready ----------------------------------------------------------------------

bool AdMobManager::ShowBanner(const std::string& name) {
    Banner* b = FindFirst(bannerList_, name);
    if (b) b->Show();
    // True means that the name exists, not that an ad is on screen; what came of the call is told
    // by the events.
    return b != nullptr;
}

void AdMobManager::HideBanner(const std::string& name) {
    // Goes through the whole list without stopping at the first match; an unknown name does
    // nothing and writes no line.
    for (const auto& b : bannerList_)
        if (b->Name == name) b->Hide();
}

bool AdMobManager::ShowInterstitial(const std::string& name) {
    Interstitial* i = FindFirst(interstitialList_, name);
    if (i) i->Show();
    return i != nullptr;
}

bool AdMobManager::ShowRewardedInterstitial(const std::string& name) {
    RewardedInterstitial* r = FindFirst(rewardedInterstitialList_, name);
    if (r) r->Show();
    return r != nullptr;
}

bool AdMobManager::ShowRewardedVideo(const std::string& name) {
    RewardedVideo* r = FindFirst(rewardedVideoList_, name);
    if (r) r->Show();
    // Readiness is a separate question: a caller that wants to offer the ad only when it is loaded
    // asks IsReadyRewardedVideo first.
    return r != nullptr;
}

bool AdMobManager::IsReadyBanner(const std::string& name) {
    // Asking is not silent: a caller that polls this while the banner loads writes a log line for
    // each call.
    return IsReadyByName(bannerList_, name,
                         "Orv:: Banner Ad not ready: ", "Orv:: Could not found banner name: ");
}

bool AdMobManager::IsReadyInterstitial(const std::string& name) {
    return IsReadyByName(interstitialList_, name,
                         "Orv:: Interstitial Ad not ready: ", "Orv:: Could not found interstitial name: ");
}

bool AdMobManager::IsReadyRewardedInterstitial(const std::string& name) {
    return IsReadyByName(rewardedInterstitialList_, name, "Orv:: Rewarded Interstitial Ad not ready: ",
                         "Orv:: Could not found reward interstitial name: ");
}

bool AdMobManager::IsReadyRewardedVideo(const std::string& name) {
    return IsReadyByName(rewardedVideoList_, name,
                         "Orv:: Rewarded Video Ad not ready: ", "Orv:: Could not found reward video name: ");
}

// --- removal --------------------------------------------------------------------------------

void AdMobManager::RemoveBannerAds() {
    // The list is not cleared, so ShowBanner still finds these units by name afterwards and
    // returns true.
    for (const auto& b : bannerList_)
        b->Destroy();
}

void AdMobManager::RemoveInterstitialAds() {
    for (const auto& i : interstitialList_)
        i->Destroy();
}

void AdMobManager::RemoveRewardedInterstitialAds() {
    for (const auto& r : rewardedInterstitialList_)
        r->Destroy();
}

void AdMobManager::RemoveRewardedVideoAds() {
    for (const auto& r : rewardedVideoList_)
        r->Destroy();
}

void AdMobManager::OnDestroy() {
    // Nothing the SDK says after this may reach a registry that is going.
    if (start_) start_->Close();
    // The passes also run when Init never did, as the lists are then empty. Callbacks the units
    // still make during removal are dropped by Handler once the manager is marked destroyed.
    RemoveBannerAds();
    RemoveInterstitialAds();
    RemoveRewardedInterstitialAds();
    RemoveRewardedVideoAds();
}

} // namespace Orvik::AdMob
