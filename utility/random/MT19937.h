// The Mersenne Twister over 32-bit values kept in 64-bit words, seeded by the 69069
// multiplier and twisted in place every 624 draws.
#pragma once

#include <array>
#include <cstdint>

namespace Orvik {

class MT19937 {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint64_t K = 0x9908B0DF;
    static constexpr std::uint64_t DEFAULT_SEED = 4357;

    explicit MT19937(std::uint64_t seed);

    void SeedMT(std::uint64_t seed);
    // Twists the whole state and returns the tempered new first word.
    std::uint64_t ReloadMT();
    // The next tempered word; always below 2^32.
    std::uint64_t RandomInt();
    // A value in [lo, hi], both ends included. An empty range (hi < lo) is the caller's fault.
    int RandomRange(int lo, int hi);

    static constexpr std::uint64_t hiBit(std::uint64_t u) { return u & 0x80000000u; }
    static constexpr std::uint64_t loBit(std::uint64_t u) { return u & 1u; }
    static constexpr std::uint64_t loBits(std::uint64_t u) { return u & 0x7FFFFFFFu; }
    static constexpr std::uint64_t mixBits(std::uint64_t u, std::uint64_t v) { return hiBit(u) | loBits(v); }

    // Read-only views, for tests and debugging.
    const std::array<std::uint64_t, N + 1>& State() const { return state; }
    int Next() const { return next; }
    std::uint64_t SeedValue() const { return seedValue; }

private:
    static std::uint64_t Temper(std::uint64_t y);

    std::array<std::uint64_t, N + 1> state{};
    int next = 0;
    std::uint64_t seedValue;
};

} // namespace Orvik
