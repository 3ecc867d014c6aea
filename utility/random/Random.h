// One facade over three generators: the host's default one, Well512 or MT19937, chosen once
// at construction.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Random.h"
#include "utility/random/MT19937.h"
#include "utility/random/Well512.h"

namespace Orvik {

class Random {
public:
    enum class RandomType { Default = 0, Well512 = 1, MT19937 = 2 };

    static constexpr int DEFAULT_SEED = 4357;

    explicit Random(RandomType type) : Random(type, DEFAULT_SEED) {}
    Random(RandomType type, int seed);

    // Starts the chosen generator afresh from `seed`.
    void Init(int seed);
    std::uint32_t RandomInt();
    // RandomInt() mod max, max read as unsigned. A max of 0 is the caller's fault: logged, and 0.
    std::uint32_t RandomRange(int max);
    // A value in [min, max) for every kind, as the unsigned 32 bits of the result. An empty
    // range is the caller's fault: logged, and min.
    std::uint32_t RandomRange(int min, int max);

    RandomType Type() const { return randType; }

private:
    RandomType randType;
    // Exactly one of these is set, the one randType names.
    std::optional<engine::RandomSource> defRand;
    std::optional<Orvik::Well512> wellRand;
    std::optional<Orvik::MT19937> mtRand;
};

} // namespace Orvik
