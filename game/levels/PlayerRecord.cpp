/*
 * Reads the per-level records and the running totals from the save store, and adds new play to
 * those totals. PlayTally holds moves, hints and seconds in memory until Write passes them to
 * AddToTotal, so ReadPlayerRecord does not see what is still held there.
 */
#include "game/levels/PlayerRecord.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/services/Log.h"
#include "game/modes/DailyLevels.h"
#include "utility/save/SaveData.h"

namespace Brisvan {

using Orvik::Save::SaveData;

std::vector<LevelRecord> ReadLevelRecords(int count) {
    using namespace Orvik::Save;
    std::vector<LevelRecord> records;
    records.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int level = 1; level <= count; ++level)
        records.push_back({std::max(SaveData::GetInt(LevelKey(kBestMovesClassicPrefix, level), 0), 0),
                           SaveData::GetBool(LevelKey(kPerfectClassicPrefix, level), false)});
    return records;
}

int ReadTotal(std::string_view key) {
    // A value of another kind reads as the default, and the store logs it once.
    const int value = SaveData::GetInt(key, 0);
    if (value >= 0) return value;
    engine::Log::Error("Record: " + std::string(key) + " holds " + std::to_string(value) + ", read as 0");
    return 0;
}

void AddToTotal(std::string_view key, int amount) {
    if (amount <= 0) return;
    const int kept = ReadTotal(key);
    // Tested by subtraction because kept + amount itself could overflow; a full total stays at
    // INT_MAX.
    SaveData::SetInt(key, kept > INT_MAX - amount ? INT_MAX : kept + amount);
}

void PlayTally::AddTime(double seconds) {
    // The negated test also drops NaN, which would otherwise stay in the sum for good.
    if (!(seconds > 0)) return;
    seconds_ += seconds;
    if (seconds_ >= kWriteEverySeconds) Write();
}

void PlayTally::Write() {
    using namespace Orvik::Save;
    AddToTotal(kTotalMoves, moves_);
    AddToTotal(kTotalHints, hints_);
    const double whole = std::floor(seconds_);
    AddToTotal(kTimePlayed, whole >= INT_MAX ? INT_MAX : static_cast<int>(whole));
    moves_ = hints_ = 0;
    // The fraction is carried over: 10.7 seconds store 10 and leave 0.7 for the next write.
    seconds_ -= whole;
}

PlayerRecord ReadPlayerRecord(const std::vector<LevelMark>& marks) {
    using namespace Orvik::Save;
    return {TotalsOf(marks), ReadTotal(kTotalMoves), ReadTotal(kTotalHints), ReadTotal(kTimePlayed),
            BestDailyStreak()};
}

} // namespace Brisvan
