// The offline ads SDK: it answers on a thread of its own, loads after its delay, plays a show
// through (opening, then reward and close) and goes quiet once an ad is destroyed. Driven through
// the registry with the shipped settings, as the game uses it.
#include "platform/common/OfflineAds.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/RuntimeFixture.h"
#include "utility/admob/AdMobManager.h"

namespace {

using namespace std::chrono_literals;
using Orvik::AdMob::AdMobManager;
using Orvik::AdMob::AdMobSettings;

platform::OfflineAds::Options Quick() {
    platform::OfflineAds::Options o;
    o.startSeconds = 0.01;
    o.loadSeconds = 0.02;
    o.showSeconds = 0.05;
    o.rewardAmount = 3;
    return o;
}

template <class Done> bool WaitFor(Done done, std::chrono::milliseconds limit = 5000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(OfflineAds, TheStartCompletionComesFromAnotherThread) {
    platform::OfflineAds ads(Quick());
    std::atomic<bool> done{false};
    std::thread::id from;
    ads.Initialize([&] {
        from = std::this_thread::get_id();
        done = true;
    });
    ASSERT_TRUE(WaitFor([&] { return done.load(); }));
    EXPECT_NE(from, std::this_thread::get_id());
}

TEST(OfflineAds, ADestroyedAdRaisesNothingMore) {
    platform::OfflineAds ads(Quick());
    auto video = ads.CreateRewardedAd("offline/rewarded/none");
    std::atomic<int> loaded{0};
    engine::AdEvents events;
    events.loaded = [&] { ++loaded; };
    video->Subscribe(events);
    video->LoadAd({});
    video->Destroy();
    // The SDK's one thread runs work in due order: once a later load is heard, the destroyed
    // ad's load has been run too.
    auto witness = ads.CreateRewardedAd("offline/rewarded/none");
    std::atomic<bool> witnessLoaded{false};
    engine::AdEvents witnessEvents;
    witnessEvents.loaded = [&] { witnessLoaded = true; };
    witness->Subscribe(witnessEvents);
    witness->LoadAd({});
    ASSERT_TRUE(WaitFor([&] { return witnessLoaded.load(); }));
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(video->IsLoaded());

    // Without a unit id a load fails, with a reason.
    auto banner = ads.CreateBannerView("", engine::AdSize::Banner(), engine::AdPosition::Top);
    std::atomic<bool> failed{false};
    engine::AdEvents bannerEvents;
    bannerEvents.loadFailed = [&](const std::string& reason) { failed = !reason.empty(); };
    banner->Subscribe(bannerEvents);
    banner->LoadAd({});
    EXPECT_TRUE(WaitFor([&] { return failed.load(); }));
}

class OfflineAdsRegistryTest : public testing_support::RuntimeFixture {
protected:
    OfflineAdsRegistryTest() : ads(Quick()) { rt.GetServices().SetAds(&ads); }
    // Steps frames until `done`, giving the SDK's thread real time between them.
    template <class Done> bool StepUntil(Done done) {
        return WaitFor([&] {
            Step();
            return done();
        });
    }
    platform::OfflineAds ads;
};

TEST_F(OfflineAdsRegistryTest, TheShippedUnitsLoadAndARewardedVideoPlaysThrough) {
    auto* m = rt.CreateObject("AdMobManager")->AddComponent<AdMobManager>();
    m->settings = AdMobSettings::Shipped();
    std::vector<std::string> heard;
    m->OnRewardedVideoShow.Subscribe([&](const std::string& n) { heard.push_back("show " + n); });
    m->OnRewardedVideoEarned.Subscribe([&](const std::string& n, double amount) {
        heard.push_back("earned " + n + " " + std::to_string(int(amount)));
    });
    m->OnRewardedVideoClose.Subscribe([&](const std::string& n) { heard.push_back("close " + n); });
    m->OnRewardedVideoShowFailed.Subscribe(
        [&](const std::string& n, const std::string&) { heard.push_back("failed " + n); });
    m->Initialize();
    EXPECT_THAT(ads.Configuration().testDeviceIds, ::testing::ElementsAre("SIMULATOR"));
    ASSERT_TRUE(StepUntil([&] { return m->IsInitialized(); }));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Orv:: Banner Ad Loaded: Default"); }));
    ASSERT_TRUE(StepUntil([&] { return m->RewardedVideoList()[0]->IsReady(); }));

    ASSERT_TRUE(m->ShowRewardedVideo("None"));
    EXPECT_FALSE(m->RewardedVideoList()[0]->IsReady()); // one show per load
    ASSERT_TRUE(m->ShowRewardedVideo("None"));          // so this one fails
    ASSERT_TRUE(StepUntil([&] { return heard.size() >= 4; }));
    EXPECT_THAT(heard,
                ::testing::UnorderedElementsAre("show None", "failed None", "earned None 3", "close None"));
    // The failure comes at once; the reward before the close.
    const auto at = [&](const char* e) { return std::find(heard.begin(), heard.end(), e) - heard.begin(); };
    EXPECT_LT(at("show None"), at("earned None 3"));
    EXPECT_LT(at("earned None 3"), at("close None"));
    // The loop loads it again.
    EXPECT_TRUE(StepUntil([&] { return m->RewardedVideoList()[0]->IsReady(); }));
}

} // namespace
