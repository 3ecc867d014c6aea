/*
 * Creates the SDK's interstitial under the trimmed id and adopts it; without an SDK it stays
 * empty.
 */
#include "utility/admob/Interstitial.h"

namespace Orvik::AdMob {

Interstitial::Interstitial(UnitContext context, std::string name, std::string_view unitId)
    : FullScreenUnit(context, std::move(name), "Interstitial") {
    if (context.sdk) Adopt(context.sdk->CreateInterstitialAd(TrimUnitId(unitId)), CommonEvents());
}

} // namespace Orvik::AdMob
