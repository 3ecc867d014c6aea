/*
 * Cuts whitespace from both ends of a unit id.
 */
#include "utility/admob/AdUnit.h"

namespace Orvik::AdMob {

std::string TrimUnitId(std::string_view id) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = id.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = id.find_last_not_of(kSpace);
    // For " ab " first is 1 and last is 2, giving length 2.
    return std::string(id.substr(first, last - first + 1));
}

} // namespace Orvik::AdMob
