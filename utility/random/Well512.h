// The WELL512 generator in its common 32-bit form, its 16 words filled from the host's
// default generator.
#pragma once

#include <array>
#include <cstdint>

namespace Orvik {

class Well512 {
public:
    explicit Well512(int seed);

    // Refills the state with 16 non-negative 31-bit draws of the default generator seeded with
    // `seed`; `index` is left where it is.
    void Init(int seed);
    std::uint32_t Next();
    // Next() mod maxValue. A maxValue of 0 is the caller's fault: logged, and 0.
    std::uint32_t Next(std::uint32_t maxValue);
    // A value in [minValue, maxValue), returned as the unsigned 32 bits of the result (a negative
    // minValue comes back wrapped). maxValue <= minValue is the caller's fault; equal bounds
    // are logged and give minValue.
    std::uint32_t Next(int minValue, int maxValue);

    const std::array<std::uint32_t, 16>& State() const { return state; }

private:
    std::array<std::uint32_t, 16> state{};
    std::uint32_t index = 0;
};

} // namespace Orvik
