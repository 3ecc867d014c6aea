// The ad settings: which units exist under which names and ids, the test devices, the
// child-directed tag and the auto-load loop. Plain records read from JSON by field name; the
// enumerations are written as their numbers, which are the SDK's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Orvik::AdMob {

enum class TagForChildType : int { Unspecified = -1, False = 0, True = 1 };
enum class BannerPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
enum class BannerType : int {
    Banner = 0,
    MediumRectangle = 1,
    IABBanner = 2,
    Leaderboard = 3,
    SmartBanner = 4
};

namespace detail {
// An enumeration field read and written as its number; a number outside the enumeration is kept
// (the registry decides what it means).
template <class V, class E> void EnumField(V& v, std::string_view key, E& field) {
    int raw = static_cast<int>(field);
    v(key, raw);
    if (raw != static_cast<int>(field)) field = static_cast<E>(raw);
}
} // namespace detail

struct UnitID {
    std::string Android; // the id this build hands the SDK
    std::string IOS;     // carried for an iOS build
    template <class V> void Fields(V& v) {
        v("Android", Android);
        v("IOS", IOS);
    }
};

struct BannerData {
    std::string Name = "Default";
    UnitID UnitId;
    BannerPosition AdPosition = BannerPosition::Top;
    BannerType AdSize = BannerType::Banner;
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("UnitId", UnitId);
        detail::EnumField(v, "AdPosition", AdPosition);
        detail::EnumField(v, "AdSize", AdSize);
    }
};

// The three full-screen kinds carry a name and the ids only.
struct NamedUnitData {
    std::string Name = "Default";
    UnitID UnitId;
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("UnitId", UnitId);
    }
};
struct InterstitialData : NamedUnitData {};
struct RewardInterstitialData : NamedUnitData {};
struct RewardVideoData : NamedUnitData {};

struct AdMobSettings {
    bool IsAutoLoad = true;
    float AutoLoadDelay = 5.0f; // seconds after each pass of the auto-load loop
    TagForChildType ChildTag = TagForChildType::Unspecified;
    bool IsTestMode = false; // also register this device as a test device
    std::vector<std::string> TestDeviceIds;
    std::vector<BannerData> BannerList;
    std::vector<InterstitialData> InterstitialList;
    std::vector<RewardVideoData> RewardVideoList;
    std::vector<RewardInterstitialData> RewardInterstitialList;

    template <class V> void Fields(V& v) {
        v("IsAutoLoad", IsAutoLoad);
        v("AutoLoadDelay", AutoLoadDelay);
        detail::EnumField(v, "ChildTag", ChildTag);
        v("IsTestMode", IsTestMode);
        v("TestDeviceIds", TestDeviceIds);
        v("BannerList", BannerList);
        v("InterstitialList", InterstitialList);
        v("RewardVideoList", RewardVideoList);
        v("RewardInterstitialList", RewardInterstitialList);
    }

    // What the game ships: the banner "Default" it hides and the rewarded video "None" it offers,
    // on the ids of the offline ads provider.
    static AdMobSettings Shipped();

    // Absent keys keep their defaults (absent lists are empty); a document of the wrong shape is
    // one log line and the record's defaults.
    static AdMobSettings FromJson(std::string_view text);
    static AdMobSettings FromJson(const nlohmann::json& object);
};

} // namespace Orvik::AdMob
