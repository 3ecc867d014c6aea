// The registry with an SDK that raises everything on a worker thread: the start completion and
// every unit event reach the main thread before anything of the registry or the game changes, in
// the order the SDK raised them, and nothing reaches a registry that is gone.
#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/utility/admob/AdMobTestKit.h"

namespace {

using namespace admob_test;
using ::testing::ElementsAre;

class AdMobThreadsTest : public AdMobFixture {
protected:
    AdMobThreadsTest() { fake.RaiseFromWorker(); }

    // Whatever the worker has raised reaches the main thread in the next frame.
    void Settle() {
        fake.WaitIdle();
        Step();
    }

    // Records each event and whether it ran on the main thread; touched on the main thread only.
    void Listen(AdMobManager& m) {
        const auto note = [this](std::string what) {
            offMain += std::this_thread::get_id() != mainThread;
            heard.push_back(std::move(what));
        };
        const auto named = [note](const char* e) {
            return [note, e](const std::string& n) { note(e + (" " + n)); };
        };
        m.OnInitialized.Subscribe(
            [note, &m] { note(m.IsInitialized() ? "Initialized" : "Initialized too early"); });
        m.OnBannerLoaded.Subscribe(named("BannerLoaded"));
        m.OnInterstitialLoaded.Subscribe(named("InterstitialLoaded"));
        m.OnInterstitialShow.Subscribe(named("InterstitialShow"));
        m.OnInterstitialClose.Subscribe(named("InterstitialClose"));
        m.OnRewardedInterstitialLoaded.Subscribe(named("RwILoaded"));
        m.OnRewardedInterstitialShow.Subscribe(named("RwIShow"));
        m.OnRewardedInterstitialClose.Subscribe(named("RwIClose"));
        m.OnRewardedInterstitialEarned.Subscribe(
            [note](const std::string& n, double) { note("RwIEarned " + n); });
        m.OnRewardedVideoLoaded.Subscribe(named("VideoLoaded"));
        m.OnRewardedVideoShow.Subscribe(named("VideoShow"));
        m.OnRewardedVideoClose.Subscribe(named("VideoClose"));
        m.OnRewardedVideoEarned.Subscribe([note](const std::string& n, double) { note("VideoEarned " + n); });
        m.OnRewardedVideoShowFailed.Subscribe(
            [note](const std::string& n, const std::string& r) { note("VideoShowFailed " + n + " " + r); });
        m.OnRewardedVideoPaid.Subscribe(
            [note](const std::string&, const std::string&, std::int64_t) { note("paid"); });
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    int offMain = 0;
    std::vector<std::string> heard;
};

TEST_F(AdMobThreadsTest, EventsFromTheSdkThreadArriveOnTheMainThreadInOrder) {
    AdMobManager& m = Make(OneOfEach());
    Listen(m);
    m.Initialize();
    Settle(); // the start completion, then the first load pass
    EXPECT_TRUE(m.IsInitialized());
    Settle(); // the loads
    EXPECT_THAT(heard, ElementsAre("Initialized", "BannerLoaded Ban", "InterstitialLoaded Int",
                                   "RwILoaded RwI", "VideoLoaded Vid"));
    EXPECT_TRUE(m.IsReadyBanner("Ban"));
    EXPECT_FALSE(fake.Find("id-b")->visible); // hidden on the main thread, before the event
    EXPECT_TRUE(m.IsReadyRewardedInterstitial("RwI"));

    heard.clear();
    log.Clear();
    ASSERT_TRUE(m.ShowRewardedVideo("Vid"));
    ASSERT_TRUE(m.ShowRewardedInterstitial("RwI"));
    ASSERT_TRUE(m.ShowInterstitial("Int"));
    ASSERT_TRUE(m.ShowRewardedVideo("Vid")); // spent by the first show
    Settle();
    EXPECT_THAT(heard, ElementsAre("VideoShow Vid", "VideoEarned Vid", "VideoClose Vid", "RwIShow RwI",
                                   "RwIEarned RwI", "RwIClose RwI", "InterstitialShow Int",
                                   "InterstitialClose Int", "VideoShowFailed Vid Ad is not loaded"));
    EXPECT_THAT(AdLines(),
                ElementsAre("Orv:: Reward Video Ad Show: Vid", "Orv:: Reward Video Ad Earned: Vid 10",
                            "Orv:: Reward Video Ad Close: Vid", "Orv:: Reward Interstitial Ad Show: RwI",
                            "Orv:: Reward Interstitial Ad Earned: RwI - 10",
                            "Orv:: Reward Interstitial Ad Close: RwI", "Orv:: Interstitial Ad Show: Int",
                            "Orv:: Interstitial Ad Close: Int",
                            "Orv:: Reward Video Ad Show Failed: Vid - Ad is not loaded"));
    EXPECT_EQ(offMain, 0);
}

TEST_F(AdMobThreadsTest, AStreamOfEventsWhileTheGameRunsLosesNothingAndTouchesNothingOffTheMainThread) {
    AdMobSettings s = OneOfEach();
    s.IsAutoLoad = true;
    s.AutoLoadDelay = 0; // a pass every frame, reading what the worker writes
    fake.SetScript("id-i", [] {
        testing_support::FakeAds::Script failing;
        failing.fill = false;
        return failing;
    }());
    AdMobManager& m = Make(s);
    Listen(m);
    m.Initialize();
    for (int i = 0; i < 300; ++i) {
        fake.RaisePaid("id-v", "KRW", i);
        if (i % 10 == 0) {
            Step();
            m.IsReadyRewardedVideo("Vid");
            m.HideBanner("Ban");
        }
    }
    Settle();
    Settle();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "paid"), 300);
    EXPECT_EQ(offMain, 0);
}

TEST_F(AdMobThreadsTest, NothingReachesARegistryThatIsGone) {
    AdMobManager& m = Make(OneOfEach());
    std::atomic<int> after{0};
    bool gone = false;
    m.OnRewardedVideoPaid.Subscribe([&](const std::string&, const std::string&, std::int64_t) {
        if (gone) ++after;
    });
    m.Initialize();
    Settle();
    Settle();
    for (int i = 0; i < 200; ++i)
        fake.RaisePaid("id-v", "KRW", i);
    rt.Destroy(&m.GetObject());
    gone = true;
    Step(); // destroyed and released at the end of this frame, while the worker may still raise
    Settle();
    Step();
    EXPECT_EQ(after, 0);
}

} // namespace
