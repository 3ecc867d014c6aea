/*
 * Keeps the endless run's progress in the preference store and makes its boards from it. The count
 * and seed are read from the store at each use, so only the player's choice of board lives in the
 * object.
 */
#include "game/modes/EndlessLevels.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "game/modes/EndlessRun.h"
#include "game/modes/GeneratedBoard.h"
#include "utility/save/SaveData.h"

namespace Brisvan {
namespace {

using Orvik::Save::SaveData;

// The seed is kept in an int: 31 bits, so a kept run never reads back negative.
constexpr std::uint32_t kSeedMask = 0x7FFFFFFF;

} // namespace

int EndlessLevels::Count() const {
    return SaveData::GetIntIn(Orvik::Save::kEndlessCount, 0, kMostEndlessClears, 0,
                              "Endless: the kept count");
}

int EndlessLevels::RaiseCount(int value) {
    value = std::min(value, kMostEndlessClears);
    if (Count() < value) SaveData::SetInt(Orvik::Save::kEndlessCount, value);
    return Count();
}

int EndlessLevels::Selected() const {
    const int next = Count() + 1;
    // The choice is checked again on each read because ForceCount can lower the count after it was
    // made: with board 5 chosen and the count forced to 2, next is 3 and 3 is given.
    return selected_ >= 1 && selected_ <= next ? selected_ : next;
}

void EndlessLevels::Select(int level) {
    if (level >= 1 && level <= Count() + 1) selected_ = level;
}

void EndlessLevels::ForceCount(int value) {
    SaveData::SetInt(Orvik::Save::kEndlessCount, std::clamp(value, 0, kMostEndlessClears));
}

std::uint32_t EndlessLevels::Seed() {
    const int stored = SaveData::GetInt(Orvik::Save::kEndlessSeed, -1);
    if (stored >= 0) return static_cast<std::uint32_t>(stored);
    // Any other negative value is damage, logged before a new seed overwrites it.
    if (stored != -1 && stored != reportedSeed_) { // not the "no run yet" of an empty store
        reportedSeed_ = stored;
        engine::Log::Error("Endless: the kept seed is " + std::to_string(stored) + ", a new run starts");
    }
    // Without a seed source the run gets seed 1. The mask keeps the cast to int below from going
    // negative, which would read back as damage.
    const std::uint32_t seed = (newSeed_ ? newSeed_() : 1u) & kSeedMask;
    SaveData::SetInt(Orvik::Save::kEndlessSeed, static_cast<int>(seed));
    engine::Log::Write("Endless: a new run, seed " + std::to_string(seed));
    return seed;
}

engine::Result<BData> EndlessLevels::Board(int count) {
    // Clamped first so that count + 1 in the name cannot overflow.
    count = std::clamp(count, 0, kMostEndlessClears);
    engine::Result<BData> board = GenerateBoard(EndlessOptions(Seed(), count));
    if (board.ok()) board.value().name = "Endless " + std::to_string(count + 1);
    return board;
}

} // namespace Brisvan
