// The player's record in the preference store: each level's kept clear, the running totals of
// play (moves, hints, time) and what the record page shows of them. The totals are counted in
// memory while playing and written at a try's end and every little while, so a tap costs no
// write.
#pragma once

#include <string_view>
#include <vector>

#include "game/board/PlayAids.h"
#include "game/levels/LevelMarks.h"

namespace Brisvan {

// The kept record of Classic levels 1 … count.
std::vector<LevelRecord> ReadLevelRecords(int count);

// A running total: 0 when it was never written; a value that is no whole number of 0 or more
// reads as 0 with one log line, and the next addition writes over it.
int ReadTotal(std::string_view key);
// Adds `amount` (kept at the int's top rather than wrapping) and writes it at once.
void AddToTotal(std::string_view key, int amount);

// Play not yet written to the totals.
class PlayTally {
public:
    // How often time on the play screen is written while a board stays up.
    static constexpr double kWriteEverySeconds = 10;

    void AddMove() { ++moves_; }
    void AddHint() { ++hints_; }
    // Time with a board up; writes when kWriteEverySeconds have gathered.
    void AddTime(double seconds);
    // Writes what has gathered (whole seconds; the fraction waits for the next write).
    void Write();
    bool HasPending() const { return moves_ > 0 || hints_ > 0 || seconds_ >= 1; }

private:
    int moves_ = 0, hints_ = 0;
    double seconds_ = 0;
};

struct PlayerRecord {
    MarkTotals Levels;
    int Moves = 0;
    int Hints = 0;
    int Seconds = 0;
    int BestDailyStreak = 0;
};
PlayerRecord ReadPlayerRecord(const std::vector<LevelMark>& marks);

} // namespace Brisvan
