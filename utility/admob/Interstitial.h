// An interstitial unit: one SDK interstitial ad, created with the unit and loaded again after
// each show.
#pragma once

#include "utility/admob/FullScreenUnit.h"

namespace Orvik::AdMob {

class Interstitial : public FullScreenUnit<engine::IInterstitialAd, true> {
public:
    Interstitial(UnitContext context, std::string name, std::string_view unitId);
};

} // namespace Orvik::AdMob
