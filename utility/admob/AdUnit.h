// What every ad unit is built with: the SDK (none in a runtime without one: the unit then has no
// ad object and never loads) and the main thread its SDK events are moved to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/Ads.h"

namespace Orvik::AdMob {

struct UnitContext {
    engine::IAds* sdk = nullptr;
    engine::MainThreadQueue* mainThread = nullptr;
};

// Unit ids come from hand-written settings; stray spaces at either end would make the SDK miss.
std::string TrimUnitId(std::string_view id);

// A unit's callbacks, each with one subscriber (the registry); an empty one is skipped.
using NameCallback = std::function<void(const std::string& name)>;
using ReasonCallback = std::function<void(const std::string& name, const std::string& reason)>;
using EarnedCallback = std::function<void(const std::string& name, double amount)>;
using PaidCallback =
    std::function<void(const std::string& name, const std::string& currency, std::int64_t value)>;

} // namespace Orvik::AdMob
