// The endless mode's level source: the run's seed and its count of cleared boards, kept in the
// preference store, and the board that comes next. Board n of the run (1-based) is the one after
// n - 1 clears, so the level number on screen is the count + 1.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Result.h"
#include "game/levels/LevelDocuments.h"

namespace Brisvan {

// More clears than a run can reach: a kept count past it is damage, and the board after it
// still has a number.
inline constexpr int kMostEndlessClears = 999'999'999;

class EndlessLevels {
public:
    // `newSeed` gives the seed of a run that starts (the first time the mode is played).
    explicit EndlessLevels(std::function<std::uint32_t()> newSeed) : newSeed_(std::move(newSeed)) {}

    // Boards cleared in the run; a value outside 0 … kMostEndlessClears reads as the nearer
    // bound, with one log line.
    int Count() const;
    // Raises the count when `value` is higher; gives what is stored.
    int RaiseCount(int value);
    void ForceCount(int value);
    // The board on screen: the next one (count + 1) until another is chosen; only boards the run
    // has reached (1 … count + 1) can be.
    int Selected() const;
    void Select(int level);
    void SelectNext() { selected_ = 0; }

    // The run's seed, made and kept the first time it is asked for.
    std::uint32_t Seed();
    // The board after `count` clears of this run, solved, named "Endless <count + 1>".
    engine::Result<BData> Board(int count);

private:
    std::function<std::uint32_t()> newSeed_;
    int selected_ = 0; // 0: the next board
    int reportedSeed_ = 0;
};

} // namespace Brisvan
