/*
 * Builds ad settings from fixed values or from JSON, given as text or as an already parsed object.
 * Both FromJson overloads end in OrDefaults, so callers get a usable record even when the read
 * fails. That fallback is a default-constructed record with empty unit lists, not the two units
 * that Shipped() sets up.
 */
#include "utility/admob/AdMobSettings.h"

#include "engine/services/Json.h"
#include "engine/services/Log.h"

namespace Orvik::AdMob {
namespace {

AdMobSettings OrDefaults(engine::Result<AdMobSettings> read) {
    if (read) return std::move(read).value();
    engine::Log::Warning("Orv:: Ad settings not read (" + read.error() + "): using the defaults");
    return AdMobSettings{};
}

} // namespace

AdMobSettings AdMobSettings::Shipped() {
    AdMobSettings s;
    BannerData banner;
    banner.Name = "Default";
    banner.UnitId = {"offline/banner/default", "offline/banner/default"};
    s.BannerList.push_back(banner);
    RewardVideoData video;
    video.Name = "None";
    video.UnitId = {"offline/rewarded/none", "offline/rewarded/none"};
    s.RewardVideoList.push_back(video);
    return s;
}

AdMobSettings AdMobSettings::FromJson(std::string_view text) {
    return OrDefaults(engine::ReadRecord<AdMobSettings>(text));
}

AdMobSettings AdMobSettings::FromJson(const nlohmann::json& object) {
    return OrDefaults(engine::ReadRecordFromJson<AdMobSettings>(object));
}

} // namespace Orvik::AdMob
