// Our own 32-bit integer mixing for the seeds of generated boards: the same on every platform and
// compiler, unlike std::hash. The finaliser of MurmurHash3: every input bit reaches every output bit.
#pragma once

#include <cstdint>

namespace Brisvan {

constexpr std::uint32_t Mix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// Two values into one seed; the order matters.
constexpr std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b) {
    return Mix32(Mix32(a) ^ (b * 0x9E3779B9u));
}

} // namespace Brisvan
