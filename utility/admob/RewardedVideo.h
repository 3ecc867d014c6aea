// A rewarded video unit: one SDK rewarded ad, created with the unit and loaded again after each
// show; it also hands on the reward earned.
#pragma once

#include "utility/admob/FullScreenUnit.h"

namespace Orvik::AdMob {

class RewardedVideo : public FullScreenUnit<engine::IRewardedAd, false> {
public:
    RewardedVideo(UnitContext context, std::string name, std::string_view unitId);

    EarnedCallback OnEarned;
};

} // namespace Orvik::AdMob
