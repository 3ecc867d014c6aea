/*
 * Forwards each draw to the one generator picked at construction. The constructor stores the type
 * and then calls Init, which fills the matching optional; the draw methods dereference that
 * optional unchecked, so Init has to cover each type they switch on. Results of all three are
 * brought to 32 unsigned bits.
 */
#include "utility/random/Random.h"

#include <string>

#include "engine/services/Log.h"

namespace Orvik {

Random::Random(RandomType type, int seed) : randType(type) {
    Init(seed);
}

// emplace builds a new generator, so the same seed replays the same sequence. For Well512 this
// also puts its index back to 0, which its own Init does not do.
void Random::Init(int seed) {
    switch (randType) {
    case RandomType::Default:
        defRand.emplace(static_cast<std::uint32_t>(seed));
        break;
    case RandomType::Well512:
        wellRand.emplace(seed);
        break;
    // The seed's 32 bits, zero-extended: a negative seed is not sign-extended into the words.
    case RandomType::MT19937:
        mtRand.emplace(static_cast<std::uint32_t>(seed));
        break;
    }
}

std::uint32_t Random::RandomInt() {
    switch (randType) {
    case RandomType::Default:
        return static_cast<std::uint32_t>(defRand->Next31());
    case RandomType::Well512:
        return wellRand->Next();
    case RandomType::MT19937:
        return static_cast<std::uint32_t>(mtRand->RandomInt() & 0xFFFFFFFFu);
    }
    return 0;
}

std::uint32_t Random::RandomRange(int max) {
    // Drawn before the check, so a max of 0 still advances the sequence.
    const std::uint32_t draw = RandomInt();
    if (max == 0) {
        engine::Log::Write("Orv:: Random.RandomRange: max 0, returning 0");
        return 0;
    }
    return draw % static_cast<std::uint32_t>(max);
}

std::uint32_t Random::RandomRange(int min, int max) {
    // Unlike the overload above, an empty range returns before drawing and leaves the sequence
    // untouched. It also guarantees that max - 1 below cannot overflow.
    if (max <= min) {
        engine::Log::Write("Orv:: Random.RandomRange: empty range [" + std::to_string(min) + ", " +
                           std::to_string(max) + "), returning " + std::to_string(min));
        return static_cast<std::uint32_t>(min);
    }
    switch (randType) {
    case RandomType::Default:
        return static_cast<std::uint32_t>(defRand->Range(min, max));
    case RandomType::Well512:
        return wellRand->Next(min, max);
    // MT19937 includes its upper end, so the exclusive max becomes max - 1.
    case RandomType::MT19937:
        return static_cast<std::uint32_t>(mtRand->RandomRange(min, max - 1));
    }
    return 0;
}

} // namespace Orvik
