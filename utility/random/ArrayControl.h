// Shuffles and random picks over lists and arrays, all drawing from one shared Well512
// generator that is seeded from the local clock when first used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "utility/random/Random.h"

namespace Orvik {

class ArrayControl {
public:
    ArrayControl() = delete;

    // The shared generator. Tests make its draws known by calling Init on it.
    static Random& rand();

    // Fisher-Yates from the back; an element may swap with itself. Fewer than two elements draw
    // nothing.
    template <class T> static void Shuffle(std::span<T> items) {
        std::size_t n = items.size();
        while (n > 1) {
            const std::size_t k = rand().RandomRange(static_cast<int>(n));
            n -= 1;
            using std::swap;
            swap(items[k], items[n]);
        }
    }
    template <class T> static void Shuffle(std::vector<T>& list) { Shuffle(std::span<T>(list)); }
    template <class T, std::size_t N> static void Shuffle(std::array<T, N>& array) {
        Shuffle(std::span<T>(array));
    }

    // One element at a random index. An empty collection is the caller's fault: logged, and a
    // default value.
    template <class T> static T RandomObj(std::span<const T> items) {
        if (items.empty()) {
            engine::Log::Write("Orv:: ArrayControl.RandomObj: empty collection");
            return T{};
        }
        return items[rand().RandomRange(static_cast<int>(items.size()))];
    }
    template <class T> static T RandomObj(const std::vector<T>& list) {
        return RandomObj(std::span<const T>(list));
    }
    template <class T, std::size_t N> static T RandomObj(const std::array<T, N>& array) {
        return RandomObj(std::span<const T>(array));
    }

    // A local calendar time in 100-nanosecond ticks since 1 January of year 1 (proleptic
    // Gregorian), the count the shared generator's seed is taken from.
    static std::int64_t LocalTicks(const std::tm& local, std::int64_t subSecondTicks);
    // The current local ticks' low 32 bits, read as a signed integer.
    static int ClockSeed();
};

} // namespace Orvik
