// What the registry tests share: a runtime with the fake ads SDK and a headless platform, a
// registry on an object named "AdMobManager", and settings built in a line.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/FakeAds.h"
#include "tests/support/RuntimeFixture.h"
#include "utility/admob/AdMobManager.h"

namespace admob_test {

using namespace Orvik::AdMob;

template <class Data> Data Unit(std::string name, std::string androidId) {
    Data d;
    d.Name = std::move(name);
    d.UnitId.Android = std::move(androidId);
    d.UnitId.IOS = "ios-" + d.UnitId.Android;
    return d;
}

inline BannerData BannerUnit(std::string name, std::string androidId,
                             BannerPosition pos = BannerPosition::Top, BannerType type = BannerType::Banner) {
    BannerData d = Unit<BannerData>(std::move(name), std::move(androidId));
    d.AdPosition = pos;
    d.AdSize = type;
    return d;
}

// One unit of each kind, loaded once after the start (no loop).
inline AdMobSettings OneOfEach() {
    AdMobSettings s;
    s.IsAutoLoad = false;
    s.BannerList = {BannerUnit("Ban", "id-b")};
    s.InterstitialList = {Unit<InterstitialData>("Int", "id-i")};
    s.RewardInterstitialList = {Unit<RewardInterstitialData>("RwI", "id-ri")};
    s.RewardVideoList = {Unit<RewardVideoData>("Vid", "id-v")};
    return s;
}

class AdMobFixture : public testing_support::RuntimeFixture {
protected:
    AdMobFixture() {
        rt.GetServices().SetAds(&fake);
        rt.GetServices().SetPlatform(&platform);
    }

    // The registry goes with the objects; what its units had posted to the main thread (an ad
    // a load delivered, say) goes now too, while the fake that made it still lives.
    void TearDown() override {
        RuntimeFixture::TearDown();
        rt.GetMainThreadQueue().Drain();
    }

    // A registry on its object, not yet initialised.
    AdMobManager& Make(AdMobSettings s) {
        auto* m = rt.CreateObject("AdMobManager")->AddComponent<AdMobManager>();
        m->settings = std::move(s);
        return *m;
    }
    // Initialised, started (the fake completes the start at once) and one frame on, so the start
    // completion and the events of the first loads have reached the main thread.
    AdMobManager& Started(AdMobSettings s) {
        AdMobManager& m = Make(std::move(s));
        m.Initialize();
        Step(2);
        return m;
    }
    // The lines since the last Clear() that the registry wrote.
    std::vector<std::string> AdLines() const {
        std::vector<std::string> out;
        for (const std::string& line : log.Lines())
            if (line.rfind("Orv:: ", 0) == 0 || line.rfind("OOOO:: ", 0) == 0) out.push_back(line);
        return out;
    }

    testing_support::FakeAds fake;
    platform::HeadlessPlatform platform;
};

} // namespace admob_test
