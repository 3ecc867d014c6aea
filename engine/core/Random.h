// The host's seedable uniform random integers. Our own mapping from the 32-bit draw keeps the
// same seed giving the same numbers on every platform's standard library.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(((engine_() & 0xFFFFFFFFull) * span) >> 32));
    }
    // A non-negative 31-bit draw.
    int Next31() { return static_cast<int>(engine_() >> 1); }

private:
    std::mt19937 engine_;
};

} // namespace engine
