/*
 * Sets up a rewarded video unit that also reports the reward amount.
 */
#include "utility/admob/RewardedVideo.h"

namespace Orvik::AdMob {

RewardedVideo::RewardedVideo(UnitContext context, std::string name, std::string_view unitId)
    : FullScreenUnit(context, std::move(name), "Rewarded Video") {
    if (!context.sdk) return;
    engine::AdEvents events = CommonEvents();
    // Added before Adopt, which moves the whole event set into the SDK object's subscription.
    events.earned = Relay().Bind<const engine::Reward&>([this](const engine::Reward& reward) {
        if (OnEarned) OnEarned(Name, reward.amount);
    });
    Adopt(context.sdk->CreateRewardedAd(TrimUnitId(unitId)), std::move(events));
}

} // namespace Orvik::AdMob
