// The offline ads SDK where there are no threads: every answer goes through the timers it is
// given, on the caller's thread, in due order, and work still waiting when the SDK goes does
// nothing.
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/common/OfflineAds.h"

namespace {

using ::testing::ElementsAre;

// The page's timers, advanced by hand.
struct Timers {
    double now = 0;
    std::multimap<double, std::function<void()>> due; // equal times keep the order given

    // Stores the absolute due time, so work queued from inside other work counts its delay from
    // that moment.
    void After(double seconds, std::function<void()> work) { due.emplace(now + seconds, std::move(work)); }
    void Advance(double seconds) {
        const double until = now + seconds;
        // The tolerance absorbs rounding in the sums: 0.04 + 0.01 need not equal 0.05 exactly, and
        // a timer due at that instant must still run.
        while (!due.empty() && due.begin()->first <= until + 1e-9) {
            // The clock moves to each entry's own due time before it runs, so events are stamped
            // when they were due, not when the Advance ends. The max keeps time from stepping
            // back.
            now = std::max(now, due.begin()->first);
            auto work = std::move(due.begin()->second);
            // The entry is taken out before it runs because the work may add timers of its own.
            // Those that fall inside the same window are picked up by this loop too.
            due.erase(due.begin());
            work();
        }
        now = until;
    }
};

class OfflineAdsOnTimersTest : public ::testing::Test {
protected:
    platform::OfflineAds::Options Options() {
        platform::OfflineAds::Options o;
        o.startSeconds = 0.05;
        o.loadSeconds = 0.5;
        o.showSeconds = 1.0;
        o.rewardAmount = 2;
        // Supplying `after` routes the SDK's delays through the timers above. The lambda points
        // into the fixture, which outlives the SDK objects made in the tests.
        o.after = [this](double seconds, std::function<void()> work) {
            timers.After(seconds, std::move(work));
        };
        return o;
    }
    // Records each event with the time it came and checks it came on this thread.
    engine::AdEvents Recorder() {
        const auto at = [this](std::string what) {
            EXPECT_EQ(std::this_thread::get_id(), thread);
            // Adding 0.5 before the cast rounds to the nearest hundredth; truncation alone could
            // turn 0.55 into 54.
            heard.push_back(what + "@" + std::to_string(static_cast<int>(timers.now * 100 + 0.5)));
        };
        engine::AdEvents e;
        e.loaded = [at] { at("loaded"); };
        e.loadFailed = [at](const std::string&) { at("loadFailed"); };
        e.opening = [at] { at("opening"); };
        e.showFailed = [at](const std::string&) { at("showFailed"); };
        e.closed = [at] { at("closed"); };
        e.earned = [at](const engine::Reward& r) {
            at("earned " + std::to_string(static_cast<int>(r.amount)));
        };
        return e;
    }

    Timers timers;
    std::vector<std::string> heard; // "event@hundredths of a second"
    std::thread::id thread = std::this_thread::get_id();
};

TEST_F(OfflineAdsOnTimersTest, EveryAnswerComesThroughTheTimersInDueOrder) {
    platform::OfflineAds ads(Options());
    bool started = false;
    ads.Initialize([&] { started = true; });
    EXPECT_FALSE(started) << "never inside the call";
    timers.Advance(0.04);
    EXPECT_FALSE(started);
    timers.Advance(0.01);
    EXPECT_TRUE(started);

    auto video = ads.CreateRewardedAd("offline/rewarded");
    video->Subscribe(Recorder());
    video->LoadAd({});
    // The load was asked for at 0.05 and takes 0.5, so it is due at 0.55, just past this step.
    timers.Advance(0.49);
    EXPECT_FALSE(video->IsLoaded());
    timers.Advance(0.01);
    EXPECT_TRUE(video->IsLoaded());

    video->Show();
    video->Show(); // one show per load
    timers.Advance(2);
    // Both shows are answered at 0.55: the first opens, the second fails. The reward and then the
    // close follow one second after the opening, at 1.55.
    EXPECT_THAT(heard, ElementsAre("loaded@55", "opening@55", "showFailed@55", "earned 2@155", "closed@155"));

    auto banner = ads.CreateBannerView("", engine::AdSize::Banner(), engine::AdPosition::Top);
    banner->Subscribe(Recorder());
    banner->LoadAd({});
    timers.Advance(1);
    // The clock stood at 2.55 after the last advance, so the failure comes at 3.05, after the same
    // 0.5 delay as a successful load.
    EXPECT_EQ(heard.back(), "loadFailed@305") << "no unit id";
    EXPECT_TRUE(timers.due.empty());
}

TEST_F(OfflineAdsOnTimersTest, WorkStillWaitingWhenTheSdkGoesDoesNothing) {
    int answers = 0;
    {
        platform::OfflineAds ads(Options());
        ads.Initialize([&] { ++answers; });
        ads.LoadRewardedInterstitialAd("offline/ri", {}, [&](auto, const std::string&) { ++answers; });
        auto interstitial = ads.CreateInterstitialAd("offline/interstitial");
        interstitial->Subscribe(Recorder());
        interstitial->LoadAd({});
    }
    // The timers still hold the SDK's callbacks after it is destroyed, so the advance really runs
    // them; they must do nothing without touching the dead object.
    EXPECT_FALSE(timers.due.empty());
    timers.Advance(5);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(heard.empty());
}

} // namespace
