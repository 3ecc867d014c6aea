#include "utility/random/ArrayControl.h"

#include <chrono>

namespace Orvik {

Random& ArrayControl::rand() {
    static Random shared(Random::RandomType::Well512, ClockSeed());
    return shared;
}

std::int64_t ArrayControl::LocalTicks(const std::tm& local, std::int64_t subSecondTicks) {
    using namespace std::chrono;
    const sys_days date = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                          day{static_cast<unsigned>(local.tm_mday)};
    const std::int64_t days = (date - sys_days{year{1} / January / 1}).count();
    const std::int64_t total = days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return total * 10'000'000 + subSecondTicks;
}

int ArrayControl::ClockSeed() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto now = system_clock::now();
    const auto whole = floor<seconds>(now);
    const std::time_t t = system_clock::to_time_t(whole);
    // Read once, while the shared generator is being made, so the C library's shared buffer is
    // not a concern. Without a local time the epoch keeps the seed well defined.
    std::tm local{};
    local.tm_year = 70;
    local.tm_mday = 1;
    if (const std::tm* converted = std::localtime(&t)) local = *converted;
    const std::int64_t ticks = LocalTicks(local, duration_cast<Ticks>(now - whole).count());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks));
}

} // namespace Orvik
