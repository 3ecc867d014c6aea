/*
 * Keeps sixteen words as a ring and turns them into 32-bit draws. Init fills the ring from a
 * temporary platform generator, Next() advances it by one step, and the bounded overloads reduce
 * one such draw by remainder.
 */
#include "utility/random/Well512.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/services/Log.h"

namespace Orvik {

Well512::Well512(int seed) {
    Init(seed);
}

void Well512::Init(int seed) {
    engine::RandomSource platform(static_cast<std::uint32_t>(seed));
    for (auto& word : state)
        word = static_cast<std::uint32_t>(platform.Next31());
}

std::uint32_t Well512::Next() {
    std::uint32_t a = state[index];
    std::uint32_t c = state[(index + 13) & 15];
    const std::uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = state[(index + 9) & 15];
    c ^= c >> 11;
    a = b ^ c;
    state[index] = a;
    const std::uint32_t d = a ^ ((a << 5) & 0xDA442D20u);
    // Adding 15 modulo 16 steps back by one, from 0 to 15. The offsets 13 and 9 above count from
    // the old index, so it must not move earlier.
    index = (index + 15) & 15;
    a = state[index];
    state[index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return state[index];
}

std::uint32_t Well512::Next(std::uint32_t maxValue) {
    // Drawn first, so a maxValue of 0 still uses up one step.
    const std::uint32_t draw = Next();
    if (maxValue == 0) {
        engine::Log::Write("Orv:: Well512.Next: maxValue 0, returning 0");
        return 0;
    }
    return draw % maxValue;
}

std::uint32_t Well512::Next(int minValue, int maxValue) {
    const auto draw = static_cast<std::int64_t>(Next());
    // 64 bits are needed because the distance between two ints can exceed an int. For bounds -5
    // and 5 and a draw of 13, the remainder 3 gives -2, returned as 4294967294.
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    if (span == 0) {
        engine::Log::Write("Orv:: Well512.Next: empty range at " + std::to_string(minValue));
        return static_cast<std::uint32_t>(minValue);
    }
    return static_cast<std::uint32_t>(minValue + draw % span);
}

} // namespace Orvik
