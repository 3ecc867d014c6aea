// The ad unit registry on the fake ads SDK: start-up (test devices, request configuration, creation
// order, start completion on the main thread), the load passes with and without the loop, show,
// hide and readiness by name, removal, and the events and log lines each SDK event turns into.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/utility/admob/AdMobTestKit.h"

namespace {

using namespace admob_test;
using ::testing::ElementsAre;
using Script = testing_support::FakeAds::Script;

// The load ends without an ad, and the reason is the text that load-failed events and their log
// lines carry. Everything else keeps the default script, so a test can fail one unit by id while
// the others fill.
Script Failing(std::string reason = "No fill") {
    Script s;
    s.fill = false;
    s.failReason = std::move(reason);
    return s;
}

// The load stays pending until the test calls FinishLoads, which gives it a moment to act between
// the request and its result.
Script Slow() {
    Script s;
    s.slow = true;
    return s;
}

// Unlike the worker-thread fixture, this one leaves the fake raising events on the test's own
// thread, so a Step is enough to deliver them and there is no worker to wait for.
class AdMobManagerTest : public AdMobFixture {};

// Runs one registry per case and compares the id list it keeps with the one the SDK receives.
// Outside test mode the device's own id is left out. In test mode " dev-1\t" becomes "DEV-1" and
// stands between "SIMULATOR" and the configured ids. Duplicates are compared by exact case: with
// "DEV-1" and "dev-1" configured, the first is dropped as equal to this device and the second
// stays.
TEST_F(AdMobManagerTest, TestDevicesAndTheChildTagGoToTheSdkAsConfigured) {
    const struct {
        const char* what;
        bool testMode;
        std::string deviceId;
        std::vector<std::string> configured;
        TagForChildType tag;
        std::vector<std::string> expected;
    } cases[] = {
        {"no test mode, nothing configured", false, "dev-1", {}, TagForChildType::Unspecified, {"SIMULATOR"}},
        {"configured ids without duplicates, whatever the mode",
         false,
         "dev-1",
         {"A", "SIMULATOR", "A", "B"},
         TagForChildType::False,
         {"SIMULATOR", "A", "B"}},
        {"test mode: this device in upper case, trimmed, before the configured",
         true,
         " dev-1\t",
         {"X"},
         TagForChildType::True,
         {"SIMULATOR", "DEV-1", "X"}},
        {"test mode: a configured id equal to this device is not added again",
         true,
         "dev-1",
         {"DEV-1", "dev-1"},
         TagForChildType::Unspecified,
         {"SIMULATOR", "DEV-1", "dev-1"}},
        {"test mode: this device is added without a duplicate test",
         true,
         "simulator",
         {},
         TagForChildType::Unspecified,
         {"SIMULATOR", "SIMULATOR"}},
        {"test mode: no device id adds nothing", true, "", {}, TagForChildType::Unspecified, {"SIMULATOR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fake for each case keeps the configurations of earlier cases out of the count
        // below.
        testing_support::FakeAds sdk;
        rt.GetServices().SetAds(&sdk);
        // The device id has to be in place before Initialize, which builds the list from it.
        platform.GetSettings().deviceId = c.deviceId;
        AdMobSettings s;
        s.IsTestMode = c.testMode;
        s.TestDeviceIds = c.configured;
        s.ChildTag = c.tag;
        AdMobManager& m = Make(s);
        // Before Initialize the list holds just the simulator entry. The device id and the
        // configured ids are merged in during Initialize, not when the registry is made.
        EXPECT_THAT(m.TestDeviceIds(), ElementsAre("SIMULATOR"));
        m.Initialize();
        EXPECT_EQ(m.TestDeviceIds(), c.expected);
        const auto configurations = sdk.Configurations();
        // Must stop the test on failure, because the next checks index the first element.
        ASSERT_EQ(configurations.size(), 1u);
        EXPECT_EQ(configurations[0].testDeviceIds, c.expected);
        // The game and the SDK each have their own enum for the tag, so the values are compared as
        // integers. This also pins that both number their entries alike.
        EXPECT_EQ(static_cast<int>(configurations[0].tagForChildDirectedTreatment), static_cast<int>(c.tag));
        // The registry has to go now, not at the end of a frame: the fake it talks to is local to
        // this iteration and dies at the closing brace.
        rt.DestroyImmediate(&m.GetObject());
    }
}

// Holds the SDK start back so that the work of Initialize can be seen alone. The request
// configuration must come before any ad object, and the start request comes last. Units are
// created kind by kind, and in list order within a kind.
TEST_F(AdMobManagerTest, InitializeConfiguresCreatesEveryUnitInOrderThenStarts) {
    // Without this the start would complete by itself, and the later checks that nothing has
    // loaded would not hold.
    fake.SetStartAtOnce(false);
    AdMobSettings s = OneOfEach();
    s.BannerList = {BannerUnit("B1", "  id-b1 "), BannerUnit("B2", "id-b2")};
    s.InterstitialList[0].UnitId.Android = " id-i";
    AdMobManager& m = Make(s);
    m.Initialize();
    // The log shows the id as configured, before trimming. For "  id-b1 " that gives three spaces
    // after the colon, one from the text and two from the id, and a trailing space.
    EXPECT_THAT(AdLines(),
                ElementsAre("Orv:: Initialize AdMobManager...", "Orv:: Initialize Banner Ad: B1",
                            "Orv:: CreateBanner:   id-b1 ", "Orv:: Initialize Banner Ad: B2",
                            "Orv:: CreateBanner: id-b2", "Orv:: Initialize Interstitial Ad: Int",
                            "Orv:: CreateInterstitial:  id-i", "Orv:: Rewarded Interstitial Ad: RwI",
                            "Orv:: CreateRewardedInterstitial: id-ri",
                            "Orv:: Initialize Rewarded Video Ad: Vid", "Orv:: CreateRewardedVideo: id-v"));
    // The SDK sees trimmed ids; a rewarded interstitial has no object until a load delivers one.
    EXPECT_THAT(fake.Calls(),
                ElementsAre("SetRequestConfiguration", "CreateBannerView id-b1", "CreateBannerView id-b2",
                            "CreateInterstitialAd id-i", "CreateRewardedAd id-v", "Initialize"));
    EXPECT_EQ(m.BannerList().size(), 2u);
    // The unit and its id exist although the SDK calls above contain no creation for this kind.
    EXPECT_EQ(m.RewardedInterstitialList()[0]->UnitID, "id-ri");
    EXPECT_FALSE(m.IsInitialized());
    // Several frames pass, so a load pass that did not wait for the start completion would show up
    // in the request counts.
    Step(3);
    EXPECT_FALSE(m.IsInitialized()); // nothing loads before the SDK has started
    EXPECT_EQ(fake.LoadRequests("id-b1"), 0);
    EXPECT_EQ(fake.LoadRequests("id-ri"), 0);
}

// Completes the start by hand to separate the SDK's call from the frame that handles it. The flag
// has to be set before OnInitialized is raised, so that a subscriber that asks the registry gets
// true.
TEST_F(AdMobManagerTest, TheStartCompletionRunsInTheNextFrameAndSubscribersSeeTheRegistryInitialised) {
    fake.SetStartAtOnce(false);
    AdMobManager& m = Make(OneOfEach());
    std::vector<bool> seen;
    m.OnInitialized.Subscribe([&] { seen.push_back(m.IsInitialized()); });
    m.Initialize();
    fake.CompleteStart();
    EXPECT_FALSE(m.IsInitialized()); // handed to the main thread, not run inside the SDK's call
    EXPECT_TRUE(seen.empty());
    // Drops the creation lines, so that the first line left is the one written by the completion.
    log.Clear();
    Step();
    EXPECT_TRUE(m.IsInitialized());
    // One element holding true proves two things: the event came once, and the flag was already
    // set when it came.
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(AdLines().front(), "Orv:: Admob Initialization complete.");
    // Without the loop: one pass of each kind, in order, after the start.
    EXPECT_THAT(fake.Calls(), ::testing::IsSupersetOf({"LoadAd id-b", "LoadAd id-i",
                                                       "LoadRewardedInterstitialAd id-ri", "LoadAd id-v"}));
    // Works on one snapshot, so the begin and end iterators belong to the same list and the
    // positions can be compared.
    const auto calls = fake.Calls();
    const auto at = [&](const std::string& c) {
        return std::find(calls.begin(), calls.end(), c) - calls.begin();
    };
    // A call that is absent would get the position calls.size(), which is greater than that of any
    // real call. The superset check above rules this out, so these comparisons speak about order
    // alone.
    EXPECT_LT(at("LoadAd id-b"), at("LoadAd id-i"));
    EXPECT_LT(at("LoadAd id-i"), at("LoadRewardedInterstitialAd id-ri"));
    EXPECT_LT(at("LoadRewardedInterstitialAd id-ri"), at("LoadAd id-v"));
}

// With the loop off a failure is final until the game asks again. The twenty seconds leave ample
// time for a retry, and the count must still be one for the units that failed and for those that
// filled.
TEST_F(AdMobManagerTest, WithoutTheLoopEachUnitIsAskedOnceAndNotAgainAfterAFailure) {
    fake.SetScript("id-b", Failing());
    fake.SetScript("id-ri", Failing());
    AdMobManager& m = Started(OneOfEach());
    StepSeconds(20);
    for (const char* id : {"id-b", "id-i", "id-ri", "id-v"})
        EXPECT_EQ(fake.LoadRequests(id), 1) << id;
    EXPECT_FALSE(m.IsReadyBanner("Ban"));
    EXPECT_TRUE(m.IsReadyInterstitial("Int"));
}

// Counted from the first pass, further passes fall at about 2, 4 and 6 seconds. The steps stop
// shortly before or after these moments, at 1.9, 2.1, 4.1 and 6.1, so a small shift in frame time
// does not change the counts.
TEST_F(AdMobManagerTest, TheLoopAsksEveryUnitThatIsNotReadyAgainEveryDelay) {
    fake.SetDefaultScript(Failing());
    // A script set for an id takes precedence over the default script.
    fake.SetScript("id-i", Script{}); // this one fills and is not asked again while loaded
    AdMobSettings s = OneOfEach();
    s.IsAutoLoad = true;
    s.AutoLoadDelay = 2.0f;
    AdMobManager& m = Started(s);
    // The counts stand in the order banner, interstitial, rewarded interstitial, rewarded video.
    const auto counts = [&] {
        return std::vector<int>{fake.LoadRequests("id-b"), fake.LoadRequests("id-i"),
                                fake.LoadRequests("id-ri"), fake.LoadRequests("id-v")};
    };
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1})); // the first pass runs at once
    StepSeconds(1.9);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));
    // Now at 2.1 seconds, just past the second pass. The three failed units go from one request to
    // two, while the loaded interstitial stays at one.
    StepSeconds(0.2);
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, 2, 2}));
    StepSeconds(2.0);
    EXPECT_EQ(counts(), (std::vector<int>{3, 1, 3, 3}));
    // Shown, the interstitial is no longer loaded, and the next pass loads it again.
    EXPECT_TRUE(m.ShowInterstitial("Int"));
    // The pass at 6 seconds asks all four: the failed units for the fourth time, and the
    // interstitial for the second, because the show used up its ad.
    StepSeconds(2.0);
    EXPECT_EQ(counts(), (std::vector<int>{4, 2, 4, 4}));
    // The loop ends with its object's activity.
    m.GetObject().SetActive(false);
    // Six seconds would hold three more passes if the loop were still running.
    StepSeconds(6.0);
    EXPECT_EQ(counts(), (std::vector<int>{4, 2, 4, 4}));
}

// The loop looks at readiness only, and a request under way does not count as ready. With a delay
// of one second, passes at about 0, 1 and 2 seconds make three requests for the same unit. Once
// the ad has arrived the count stops.
TEST_F(AdMobManagerTest, ASlowUnitIsAskedAgainInEveryPassWhileItsLoadIsPending) {
    fake.SetScript("id-v", Slow());
    AdMobSettings s;
    // IsAutoLoad is left at its default, and the repeated requests below depend on that default
    // being on.
    s.AutoLoadDelay = 1.0f;
    s.RewardVideoList = {Unit<RewardVideoData>("Vid", "id-v")};
    AdMobManager& m = Started(s);
    StepSeconds(2.05);
    EXPECT_EQ(fake.LoadRequests("id-v"), 3);
    fake.FinishLoads();
    // FinishLoads only raises the result. The unit becomes ready when this frame handles it on the
    // main thread.
    Step();
    EXPECT_TRUE(m.IsReadyRewardedVideo("Vid"));
    StepSeconds(2.0);
    EXPECT_EQ(fake.LoadRequests("id-v"), 3);
}

// A query walks the units that bear the name in list order. It writes a not-ready line for each
// one it passes over and returns true at the first ready one. The not-found line appears only when
// no unit bears the name.
TEST_F(AdMobManagerTest, ReadyQueriesWriteOnlyTheLineThatFits) {
    // Per kind: "Slow" never loads; of two units "Pair" the first never loads, the second does.
    fake.SetDefaultScript(Failing());
    // Only the second unit of each pair fills; all others fall under the failing default script.
    for (const char* id : {"b-pair2", "i-pair2", "ri-pair2", "v-pair2"})
        fake.SetScript(id, Script{});
    AdMobSettings s;
    s.IsAutoLoad = false;
    s.BannerList = {BannerUnit("Slow", "b-slow"), BannerUnit("Pair", "b-pair1"),
                    BannerUnit("Pair", "b-pair2")};
    s.InterstitialList = {Unit<InterstitialData>("Slow", "i-slow"), Unit<InterstitialData>("Pair", "i-pair1"),
                          Unit<InterstitialData>("Pair", "i-pair2")};
    s.RewardInterstitialList = {Unit<RewardInterstitialData>("Slow", "ri-slow"),
                                Unit<RewardInterstitialData>("Pair", "ri-pair1"),
                                Unit<RewardInterstitialData>("Pair", "ri-pair2")};
    s.RewardVideoList = {Unit<RewardVideoData>("Slow", "v-slow"), Unit<RewardVideoData>("Pair", "v-pair1"),
                         Unit<RewardVideoData>("Pair", "v-pair2")};
    AdMobManager& m = Started(s);

    // The four queries have the same signature, so member pointers let one loop check them all;
    // only the texts differ by kind.
    const struct {
        bool (AdMobManager::*query)(const std::string&);
        std::string notReady;
        std::string notFound;
    } kinds[] = {
        {&AdMobManager::IsReadyBanner, "Orv:: Banner Ad not ready: ", "Orv:: Could not found banner name: "},
        {&AdMobManager::IsReadyInterstitial,
         "Orv:: Interstitial Ad not ready: ", "Orv:: Could not found interstitial name: "},
        {&AdMobManager::IsReadyRewardedInterstitial,
         "Orv:: Rewarded Interstitial Ad not ready: ", "Orv:: Could not found reward interstitial name: "},
        {&AdMobManager::IsReadyRewardedVideo,
         "Orv:: Rewarded Video Ad not ready: ", "Orv:: Could not found reward video name: "},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.notReady);
        log.Clear();
        EXPECT_FALSE((m.*k.query)("Slow"));
        // The whole log is compared, not searched, so a stray not-found line after the not-ready
        // line would fail the test.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{k.notReady + "Slow"});
        log.Clear();
        EXPECT_FALSE((m.*k.query)("Missing"));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{k.notFound + "Missing"});
        log.Clear();
        EXPECT_FALSE((m.*k.query)("slow")); // names match case and all
        EXPECT_EQ(log.Lines(), std::vector<std::string>{k.notFound + "slow"});
        log.Clear();
        // The answer is true although a line is written: the first "Pair" is reported as not
        // ready, then the second is found ready. Such a line in the log therefore does not mean
        // that the query failed.
        EXPECT_TRUE((m.*k.query)("Pair"));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{k.notReady + "Pair"});
    }
}

// Show and hide treat a shared name differently: ShowBanner stops at the first match, while
// HideBanner goes through all of them.
TEST_F(AdMobManagerTest, ALoadedBannerStaysHiddenUntilShownAndHideReachesEveryBannerOfTheName) {
    AdMobSettings s;
    s.IsAutoLoad = false;
    s.BannerList = {BannerUnit("Default", "b1"), BannerUnit("Default", "b2"), BannerUnit("Other", "b3")};
    AdMobManager& m = Make(s);
    std::vector<bool> visibleWhenLoaded;
    // Runs for each of the three banners but looks at b1 every time, hence three entries. The
    // first of them shows that b1 was hidden before its own event.
    m.OnBannerLoaded.Subscribe(
        [&](const std::string&) { visibleWhenLoaded.push_back(fake.Find("b1")->visible); });
    m.Initialize();
    // This frame handles the start and sends the load requests. The loaded events wait for the
    // next frame, so the banner is up for one frame in between.
    Step();
    EXPECT_TRUE(fake.Find("b1")->visible); // the SDK put it up as it loaded
    Step();
    EXPECT_FALSE(fake.Find("b1")->visible);
    EXPECT_EQ(visibleWhenLoaded, (std::vector<bool>{false, false, false})); // hidden before the event
    EXPECT_TRUE(m.IsReadyBanner("Default"));

    EXPECT_TRUE(m.ShowBanner("Default"));
    EXPECT_TRUE(m.ShowBanner("Other"));
    // The result tells whether a unit bears the name.
    EXPECT_FALSE(m.ShowBanner("Missing"));
    EXPECT_TRUE(fake.Find("b1")->visible);
    EXPECT_FALSE(fake.Find("b2")->visible); // the first match only
    EXPECT_EQ(fake.Find("b2")->shows, 0);

    // The registry has already hidden each banner once as it loaded, so the checks below compare
    // with the counts taken here, not with zero.
    const int hides1 = fake.Find("b1")->hides;
    const int hides2 = fake.Find("b2")->hides;
    m.HideBanner("Default");
    // An unknown name must not touch any banner; the counts below rise by exactly one, which is
    // the call before this one.
    m.HideBanner("Missing");
    EXPECT_FALSE(fake.Find("b1")->visible);
    EXPECT_EQ(fake.Find("b1")->hides, hides1 + 1);
    EXPECT_EQ(fake.Find("b2")->hides, hides2 + 1); // every match
    EXPECT_TRUE(fake.Find("b3")->visible);
}

// Sizes are translated case by case, whereas the position passes through by number. The last case
// shows both: size 42 falls back to the adaptive size, and position 9 reaches the SDK as 9.
TEST_F(AdMobManagerTest, BannerSizesAndPositionsReachTheSdk) {
    const struct {
        BannerType type;
        BannerPosition position;
        engine::AdSize size;
    } cases[] = {
        {BannerType::Banner, BannerPosition::Top, engine::AdSize::Banner()},
        {BannerType::MediumRectangle, BannerPosition::Bottom, engine::AdSize::MediumRectangle()},
        {BannerType::IABBanner, BannerPosition::Center, engine::AdSize::IABBanner()},
        {BannerType::Leaderboard, BannerPosition::BottomRight, engine::AdSize::Leaderboard()},
        // Smart banners, and sizes the game does not know, are adaptive at full width.
        {BannerType::SmartBanner, BannerPosition::TopLeft, {engine::AdSize::FullWidth, 61}},
        {static_cast<BannerType>(42), static_cast<BannerPosition>(9), {engine::AdSize::FullWidth, 61}},
    };
    AdMobSettings s;
    // The ids differ although the name is shared. Banners are created in list order, so ads[i]
    // belongs to cases[i].
    for (std::size_t i = 0; i < std::size(cases); ++i)
        s.BannerList.push_back(BannerUnit("B", "b" + std::to_string(i), cases[i].position, cases[i].type));
    // No frame has to pass, since the banner views are created inside Initialize itself.
    Make(s).Initialize();
    const auto ads = fake.Ads();
    // Guards the indexing in the loop below.
    ASSERT_EQ(ads.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ads[i].size, cases[i].size) << i;
        EXPECT_EQ(static_cast<int>(ads[i].position), static_cast<int>(cases[i].position)) << i;
    }
}

// Interstitials and rewarded videos need a new load after a show. A rewarded interstitial still
// counts as ready, so asking for a load afterwards sends no second request.
TEST_F(AdMobManagerTest, ReadinessAfterAShowFollowsTheKind) {
    AdMobManager& m = Started(OneOfEach());
    EXPECT_TRUE(m.ShowInterstitial("Int"));
    EXPECT_TRUE(m.ShowRewardedInterstitial("RwI"));
    EXPECT_TRUE(m.ShowRewardedVideo("Vid"));
    EXPECT_FALSE(m.ShowRewardedVideo("Missing"));
    Step();
    // The SDK objects of interstitials and videos are spent; a rewarded interstitial stays ready.
    EXPECT_FALSE(m.IsReadyInterstitial("Int"));
    EXPECT_FALSE(m.IsReadyRewardedVideo("Vid"));
    EXPECT_TRUE(m.IsReadyRewardedInterstitial("RwI"));
    m.LoadRewardedInterstitialAds();
    // The single request is the one from the first pass; the explicit load call skipped the unit
    // because it was still ready.
    EXPECT_EQ(fake.LoadRequests("id-ri"), 1);
}

// For this kind a failed load leaves no trace for the game: no event is raised and the reason is
// not logged. The only sign of the attempt is the line written when the load is asked for.
TEST_F(AdMobManagerTest, ARewardedInterstitialLoadWithoutAnAdChangesNothing) {
    fake.SetScript("id-ri", Failing("Timeout"));
    AdMobManager& m = Make(OneOfEach());
    int loaded = 0;
    m.OnRewardedInterstitialLoaded.Subscribe([&](const std::string&) { ++loaded; });
    m.Initialize();
    log.Clear();
    // Leaves frames for the start, the load request and its result, so the absence of an event is
    // not just a matter of waiting too little.
    Step(3);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(log.Contains("Timeout"));
    EXPECT_TRUE(log.Contains("OOOO:: Rewarded Interstitial Ad Load."));
    EXPECT_EQ(m.RewardedInterstitialList()[0]->GetView(), nullptr);
    EXPECT_FALSE(m.IsReadyRewardedInterstitial("RwI"));
    EXPECT_TRUE(m.ShowRewardedInterstitial("RwI")); // a unit bears the name; nothing to show
    EXPECT_EQ(fake.Find("id-ri"), std::nullopt);
}

// Removal destroys the SDK object but leaves the unit in its list, so it is still found by name.
// The loop is on here to show that its passes skip removed units too.
TEST_F(AdMobManagerTest, RemovedUnitsAreNeverLoadedShownOrReadyAgain) {
    AdMobSettings s = OneOfEach();
    s.IsAutoLoad = true;
    s.AutoLoadDelay = 1.0f;
    AdMobManager& m = Started(s);
    // All four have to be ready first; otherwise the false answers after the removal would prove
    // nothing.
    ASSERT_TRUE(m.IsReadyBanner("Ban") && m.IsReadyInterstitial("Int") &&
                m.IsReadyRewardedInterstitial("RwI") && m.IsReadyRewardedVideo("Vid"));
    m.RemoveBannerAds();
    m.RemoveInterstitialAds();
    m.RemoveRewardedInterstitialAds();
    m.RemoveRewardedVideoAds();
    for (const char* id : {"id-b", "id-i", "id-ri", "id-v"})
        EXPECT_TRUE(fake.Find(id)->destroyed) << id;
    // For these two kinds a view that is not null does not mean a usable ad; readiness has to be
    // asked through IsReady.
    EXPECT_NE(m.BannerList()[0]->GetView(), nullptr); // banners and interstitials keep the reference
    EXPECT_NE(m.InterstitialList()[0]->GetView(), nullptr);
    EXPECT_EQ(m.RewardedInterstitialList()[0]->GetView(), nullptr);
    EXPECT_EQ(m.RewardedVideoList()[0]->GetView(), nullptr);
    EXPECT_FALSE(m.IsReadyBanner("Ban"));
    EXPECT_FALSE(m.IsReadyInterstitial("Int"));
    EXPECT_FALSE(m.IsReadyRewardedInterstitial("RwI"));
    EXPECT_FALSE(m.IsReadyRewardedVideo("Vid"));
    const auto before = fake.Calls().size();
    // True here only says that a unit with this name exists. The unchanged call count further down
    // shows that no show reached the SDK.
    EXPECT_TRUE(m.ShowBanner("Ban"));
    EXPECT_TRUE(m.ShowInterstitial("Int"));
    EXPECT_TRUE(m.ShowRewardedInterstitial("RwI"));
    EXPECT_TRUE(m.ShowRewardedVideo("Vid"));
    m.HideBanner("Ban");
    // With a delay of one second this covers about three passes.
    StepSeconds(3); // the loop runs on and asks none of them
    EXPECT_EQ(fake.Calls().size(), before);
    for (const auto& unit : m.BannerList())
        EXPECT_FALSE(unit->IsReady());
}

// A load result raised before a removal can still be waiting when the removal runs. It must then
// have no effect: no event, no readiness, and for the rewarded interstitial no new view. Only the
// removed units lose their results.
TEST_F(AdMobManagerTest, EventsOfAnAdDestroyedBeforeTheyArriveAreDropped) {
    fake.SetDefaultScript(Slow());
    AdMobManager& m = Started(OneOfEach());
    std::vector<std::string> heard;
    m.OnBannerLoaded.Subscribe([&](const std::string& n) { heard.push_back(n); });
    m.OnRewardedInterstitialLoaded.Subscribe([&](const std::string& n) { heard.push_back(n); });
    fake.FinishLoads(); // raised now, on their way to the main thread
    // The removal has to come before the next Step, as that is what would deliver the waiting
    // results.
    m.RemoveBannerAds();
    m.RemoveRewardedInterstitialAds();
    Step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(m.BannerList()[0]->IsReady());
    EXPECT_EQ(m.RewardedInterstitialList()[0]->GetView(), nullptr);
    EXPECT_TRUE(m.IsReadyInterstitial("Int")); // the others arrived
}

// Raises one SDK event per row and expects exactly one registry event and one log line, with the
// event first. The auto-load loop is off, so a row that reports a failed load does not cause a new
// request that would disturb later rows.
TEST_F(AdMobManagerTest, EverySdkEventBecomesOneRegistryEventThenOneLogLine) {
    Script noEnd;
    noEnd.playToEnd = false;
    fake.SetScript("id-ri", noEnd);
    AdMobManager& m = Started(OneOfEach());
    ASSERT_TRUE(m.ShowRewardedInterstitial("RwI")); // so its reward callback exists
    Step();
    // Removes the lines of the start and the show, because each row expects an empty log when it
    // begins.
    log.Clear();

    std::vector<std::string> heard;
    std::vector<std::size_t> linesBefore; // lines already written when the event was raised
    // Runs inside the subscriber, so the line count it stores is the state of the log while the
    // event is being raised.
    const auto note = [&](std::string what) {
        heard.push_back(std::move(what));
        linesBefore.push_back(log.Lines().size());
    };
    // The text pointer is captured by value, because the parameter is gone once the outer lambda
    // returns. The locals of the test are captured by reference and outlive the subscriptions' use
    // here.
    const auto named = [&](const char* e) {
        return [&, e](const std::string& n) { note(std::string(e) + "(" + n + ")"); };
    };
    const auto reason = [&](const char* e) {
        return [&, e](const std::string& n, const std::string& r) {
            note(std::string(e) + "(" + n + "," + r + ")");
        };
    };
    const auto paid = [&](const char* e) {
        return [&, e](const std::string& n, const std::string& c, std::int64_t v) {
            note(std::string(e) + "(" + n + "," + c + "," + std::to_string(v) + ")");
        };
    };
    // std::to_string writes a double with six decimals, so 2.5 is heard as "2.500000", while the
    // log line has the short form "2.5".
    const auto earned = [&](const char* e) {
        return [&, e](const std::string& n, double a) {
            note(std::string(e) + "(" + n + "," + std::to_string(a) + ")");
        };
    };
    m.OnBannerLoaded.Subscribe(named("BannerLoaded"));
    m.OnBannerLoadFailed.Subscribe(reason("BannerLoadFailed"));
    m.OnBannerShow.Subscribe(named("BannerShow"));
    m.OnBannerHide.Subscribe(named("BannerHide"));
    m.OnBannerPaid.Subscribe(paid("BannerPaid"));
    m.OnInterstitialLoaded.Subscribe(named("InterstitialLoaded"));
    m.OnInterstitialLoadFailed.Subscribe(reason("InterstitialLoadFailed"));
    m.OnInterstitialShow.Subscribe(named("InterstitialShow"));
    m.OnInterstitialShowFailed.Subscribe(reason("InterstitialShowFailed"));
    m.OnInterstitialClose.Subscribe(named("InterstitialClose"));
    m.OnInterstitialPaid.Subscribe(paid("InterstitialPaid"));
    m.OnRewardedInterstitialLoaded.Subscribe(named("RwILoaded"));
    m.OnRewardedInterstitialFailed.Subscribe(reason("RwIFailed"));
    m.OnRewardedInterstitialShow.Subscribe(named("RwIShow"));
    m.OnRewardedInterstitialClose.Subscribe(named("RwIClose"));
    m.OnRewardedInterstitialEarned.Subscribe(earned("RwIEarned"));
    m.OnRewardedInterstitialPaid.Subscribe(paid("RwIPaid"));
    m.OnRewardedVideoLoaded.Subscribe(named("VideoLoaded"));
    m.OnRewardedVideoLoadFailed.Subscribe(reason("VideoLoadFailed"));
    m.OnRewardedVideoShow.Subscribe(named("VideoShow"));
    m.OnRewardedVideoShowFailed.Subscribe(reason("VideoShowFailed"));
    m.OnRewardedVideoClose.Subscribe(named("VideoClose"));
    m.OnRewardedVideoEarned.Subscribe(earned("VideoEarned"));
    m.OnRewardedVideoPaid.Subscribe(paid("VideoPaid"));

    using F = testing_support::FakeAds;
    // The texts are compared exactly, and their separators differ: a failed banner load uses "=>",
    // and an earned rewarded video has only a space before the amount. The paid amounts include a
    // negative value, zero, and 9000000000, which does not fit in 32 bits.
    const struct {
        std::function<void(F&, AdMobManager&)> raise;
        std::string event;
        std::string line;
    } table[] = {
        {[](F& f, auto&) { f.RaiseLoaded("id-b"); }, "BannerLoaded(Ban)", "Orv:: Banner Ad Loaded: Ban"},
        {[](F& f, auto&) { f.RaiseLoadFailed("id-b", "No fill"); }, "BannerLoadFailed(Ban,No fill)",
         "Orv:: Banner Ad Load Failed: Ban => No fill"},
        {[](F& f, auto&) { f.RaiseOpening("id-b"); }, "BannerShow(Ban)", "Orv:: Banner Ad Show: Ban"},
        {[](F& f, auto&) { f.RaiseClosed("id-b"); }, "BannerHide(Ban)", "Orv:: Banner Ad Hide: Ban"},
        {[](F& f, auto&) { f.RaisePaid("id-b", "KRW", 1500); }, "BannerPaid(Ban,KRW,1500)",
         "Orv:: Banner Ad Paid: Ban - KRW - 1500"},
        {[](F& f, auto&) { f.RaiseLoaded("id-i"); }, "InterstitialLoaded(Int)",
         "Orv:: Interstitial Ad Loaded: Int"},
        {[](F& f, auto&) { f.RaiseLoadFailed("id-i", "Network"); }, "InterstitialLoadFailed(Int,Network)",
         "Orv:: Interstitial Ad Load Failed: Int - Network"},
        {[](F& f, auto&) { f.RaiseOpening("id-i"); }, "InterstitialShow(Int)",
         "Orv:: Interstitial Ad Show: Int"},
        {[](F& f, auto&) { f.RaiseShowFailed("id-i", "Expired"); }, "InterstitialShowFailed(Int,Expired)",
         "Orv:: Interstitial Ad Show Failed: Int - Expired"},
        {[](F& f, auto&) { f.RaiseClosed("id-i"); }, "InterstitialClose(Int)",
         "Orv:: Interstitial Ad Close: Int"},
        {[](F& f, auto&) { f.RaisePaid("id-i", "USD", -7); }, "InterstitialPaid(Int,USD,-7)",
         "Orv:: Interstitial Ad Paid: Int - USD - -7"},
        {[](F& f, auto&) { f.RaiseShowFailed("id-ri", "Busy"); }, "RwIFailed(RwI,Busy)",
         "Orv:: Reward Interstitial Ad Failed: RwI - Busy"},
        {[](F& f, auto&) { f.RaiseOpening("id-ri"); }, "RwIShow(RwI)",
         "Orv:: Reward Interstitial Ad Show: RwI"},
        {[](F& f, auto&) { f.RaiseClosed("id-ri"); }, "RwIClose(RwI)",
         "Orv:: Reward Interstitial Ad Close: RwI"},
        {[](F& f, auto&) { f.RaiseEarned("id-ri", 2.5); }, "RwIEarned(RwI,2.500000)",
         "Orv:: Reward Interstitial Ad Earned: RwI - 2.5"},
        {[](F& f, auto&) { f.RaisePaid("id-ri", "EUR", 9000000000); }, "RwIPaid(RwI,EUR,9000000000)",
         "Orv:: Reward Interstitial Ad Paid: RwI - EUR - 9000000000"},
        // Last of its kind: the new ad it delivers has no reward callback yet.
        {[](F&, AdMobManager& m) { m.RewardedInterstitialList()[0]->Load(); }, "RwILoaded(RwI)",
         "Orv:: Reward Interstitial Ad Loaded: RwI"},
        {[](F& f, auto&) { f.RaiseLoaded("id-v"); }, "VideoLoaded(Vid)", "Orv:: Reward Video Ad Loaded: Vid"},
        {[](F& f, auto&) { f.RaiseLoadFailed("id-v", "No fill"); }, "VideoLoadFailed(Vid,No fill)",
         "Orv:: Reward Video Ad Load Failed: Vid - No fill"},
        {[](F& f, auto&) { f.RaiseOpening("id-v"); }, "VideoShow(Vid)", "Orv:: Reward Video Ad Show: Vid"},
        {[](F& f, auto&) { f.RaiseShowFailed("id-v", "Expired"); }, "VideoShowFailed(Vid,Expired)",
         "Orv:: Reward Video Ad Show Failed: Vid - Expired"},
        {[](F& f, auto&) { f.RaiseClosed("id-v"); }, "VideoClose(Vid)", "Orv:: Reward Video Ad Close: Vid"},
        {[](F& f, auto&) { f.RaiseEarned("id-v", 10); }, "VideoEarned(Vid,10.000000)",
         "Orv:: Reward Video Ad Earned: Vid 10"},
        {[](F& f, auto&) { f.RaisePaid("id-v", "KRW", 0); }, "VideoPaid(Vid,KRW,0)",
         "Orv:: Reward Video Ad Paid: Vid - KRW - 0"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        heard.clear();
        linesBefore.clear();
        // Only raises the event; the Step after it lets the registry handle it.
        row.raise(fake, m);
        Step();
        // The load of a rewarded interstitial writes its own line first.
        std::vector<std::string> lines;
        // Leaves out the load line with the "OOOO:: " prefix, so that every row can be held to a
        // single line.
        for (const auto& l : log.Lines())
            if (l.rfind("OOOO:: ", 0) != 0) lines.push_back(l);
        EXPECT_EQ(heard, std::vector<std::string>{row.event});
        EXPECT_EQ(lines, std::vector<std::string>{row.line});
        // An ordinary row has no line when the event is raised and one afterwards. The rewarded
        // interstitial load has already written its load line, so there the numbers are one and
        // two. If the line came before the event, the total would be one short of the expected
        // value.
        EXPECT_EQ(log.Lines().size(), linesBefore.empty() ? 0u : linesBefore[0] + 1); // the line came after
        log.Clear();
    }
}

// A missing SDK is reported in the log and the units are still created, so lookups by name go on
// working. The load and removal calls at the end must be harmless without any SDK object behind
// the units.
TEST_F(AdMobManagerTest, WithoutAnSdkUnitsExistButNothingLoadsOrStarts) {
    rt.GetServices().SetAds(nullptr);
    AdMobManager& m = Make(OneOfEach());
    m.Initialize();
    StepSeconds(1);
    EXPECT_TRUE(log.Contains("No ads SDK"));
    EXPECT_TRUE(log.Contains("Orv:: CreateRewardedVideo: id-v"));
    EXPECT_FALSE(m.IsInitialized());
    EXPECT_FALSE(m.IsReadyRewardedVideo("Vid"));
    // True because the name is known, although nothing can be shown.
    EXPECT_TRUE(m.ShowRewardedVideo("Vid"));
    m.LoadRewardedInterstitialAds();
    m.RemoveBannerAds();
    EXPECT_FALSE(m.IsReadyBanner("Ban"));
}

TEST_F(AdMobManagerTest, ANegativeDelayIsReportedAndTheLoopWaitsTheDefault) {
    fake.SetDefaultScript(Failing());
    AdMobSettings s;
    s.AutoLoadDelay = -1;
    s.InterstitialList = {Unit<InterstitialData>("Int", "id-i")};
    Started(s);
    EXPECT_TRUE(log.Contains("AutoLoadDelay -1"));
    StepSeconds(4.9);
    EXPECT_EQ(fake.LoadRequests("id-i"), 1);
    StepSeconds(0.2);
    EXPECT_EQ(fake.LoadRequests("id-i"), 2);
}

} // namespace
