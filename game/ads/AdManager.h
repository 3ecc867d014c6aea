// The game's one entry to advertising: it offers a rewarded video by reward kind, hides banners,
// pauses the music while a rewarded video plays and tells the player when none is available. It
// shows no banner and no interstitial itself.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/Instance.h"

namespace Orvik::AdMob {
class AdMobManager;
}

namespace Brisvan {

// A reward kind names the rewarded video unit of the same name.
enum class ItemType : int { None = 0 };

struct ItemTypeName {
    ItemType value;
    std::string_view name;
};
inline constexpr std::array<ItemTypeName, 1> kItemTypeNames{{{ItemType::None, "None"}}};
std::string_view ToName(ItemType type);

class AdManager : public engine::Component, public SingleInstance<AdManager> {
public:
    void Initialize();
    void ShowRewardAd(ItemType type);
    void HideBanner(const std::string& name);

    void OnClosed(const std::string& name);
    void OnFailed(const std::string& name, const std::string& reason);
    void OnShowRewardAdFailed(const std::string& name, const std::string& reason);
    void RewardEarned(const std::string& name, double amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNotReady();
    void Unsubscribe();

    // The registry subscriptions made at activation, each removed once at deactivation.
    engine::Handle<Orvik::AdMob::AdMobManager> subscribedTo_;
    std::vector<std::function<void()>> unsubscribe_;
};

} // namespace Brisvan
