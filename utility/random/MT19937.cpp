#include "utility/random/MT19937.h"

#include <cstdlib>
#include <string>

#include "engine/services/Log.h"

namespace Orvik {

MT19937::MT19937(std::uint64_t seed) : seedValue(seed) {
    SeedMT(seed);
}

void MT19937::SeedMT(std::uint64_t seed) {
    std::uint64_t x = (seed | 1u) & 0xFFFFFFFFu;
    // Filled from the top down, so word e holds x0 * 69069^(625 - e); x0 itself is not kept.
    for (int e = N; e >= 0; --e) {
        x = (x * 69069u) & 0xFFFFFFFFu;
        state[e] = x;
    }
    next = 0;
}

std::uint64_t MT19937::ReloadMT() {
    // In place and in index order: a word past the wrap-around reads its already-twisted value.
    for (int i = 0; i < N - 1; ++i) {
        const std::uint64_t s0 = state[i], s1 = state[i + 1];
        state[i] = state[(i + M) % N] ^ (mixBits(s0, s1) >> 1) ^ (loBit(s1) ? K : 0);
    }
    state[N - 1] = state[M - 1] ^ (mixBits(state[N - 1], state[0]) >> 1) ^ (loBit(state[0]) ? K : 0);
    next = 1;
    return Temper(state[0]);
}

std::uint64_t MT19937::RandomInt() {
    if (next >= N) return ReloadMT();
    return Temper(state[next++]);
}

int MT19937::RandomRange(int lo, int hi) {
    const auto r = static_cast<std::int32_t>(RandomInt() & 0xFFFFFFFFu);
    const std::int64_t n = static_cast<std::int64_t>(hi) - lo + 1;
    if (n == 0) {
        engine::Log::Write("Orv:: MT19937.RandomRange: empty range " + std::to_string(lo) + ".." +
                           std::to_string(hi) + ", returning " + std::to_string(lo));
        return lo;
    }
    // The remainder keeps the sign of r, so its magnitude is what lands in the range.
    return static_cast<int>(lo + std::llabs(r % n));
}

std::uint64_t MT19937::Temper(std::uint64_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y & 0xFFFFFFFFu;
}

} // namespace Orvik
