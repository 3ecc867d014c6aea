// The daily's and the endless run's boards pass the same board checks as the Classic pack's (no
// empty slot, legal shapes with their own pictures, obstacles that never turn, stored solved and
// unique) and get a grade from the pack's grader.
#include <gtest/gtest.h>

#include "game/modes/DailyLevels.h"
#include "game/modes/EndlessRun.h"
#include "game/modes/GeneratedBoard.h"
#include "game/puzzles/Grader.h"
#include "tools/lib/Checker.h"

namespace {

using namespace std::chrono;

void ExpectPassesThePackChecks(const engine::Result<Brisvan::BData>& board, const std::string& what) {
    ASSERT_TRUE(board.ok()) << what << ": " << board.error();
    for (const Brisvan::Tools::Fault& fault : Brisvan::Tools::CheckBoard(board.value(), what))
        ADD_FAILURE() << fault.Line();
    const auto grade = Brisvan::GradeBoard(Brisvan::StateOf(board.value()));
    ASSERT_TRUE(grade.ok()) << what << ": " << grade.error();
    EXPECT_GT(grade.value().grade, 0) << what;
}

TEST(ModeBoardsCheckTest, AWeekOfDaysAndEveryStepOfARunPassThePackChecks) {
    const Brisvan::Date monday{year{2026}, month{12}, day{21}};
    for (int i = 0; i < 7; ++i) {
        const Brisvan::Date date = Brisvan::AddDays(monday, i);
        ExpectPassesThePackChecks(Brisvan::DailyLevels::Board(date), Brisvan::FormatDate(date));
    }
    for (int count = 0; count < static_cast<int>(Brisvan::kEndlessSteps.size()) * Brisvan::kClearsPerStep;
         count += Brisvan::kClearsPerStep)
        ExpectPassesThePackChecks(Brisvan::GenerateBoard(Brisvan::EndlessOptions(0x5EED, count)),
                                  "endless after " + std::to_string(count));
}

} // namespace
