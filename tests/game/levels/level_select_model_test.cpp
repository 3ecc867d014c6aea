// The level select's plain values: chapters from the catalogue, each level's mark, the grid's
// cells and the cursor's steps between them, the list's scrolling, and the record's totals in
// the store.
#include <climits>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/PreferenceStore.h"
#include "game/levels/LevelChapters.h"
#include "game/levels/LevelMarks.h"
#include "game/levels/PlayerRecord.h"
#include "game/screens/LevelGridLayout.h"
#include "game/ui/ScrollMotion.h"
#include "tests/support/HeadlessFixture.h"
#include "utility/save/SaveData.h"

namespace {

using namespace Brisvan;

std::vector<LData> Catalogue(std::initializer_list<int> chapters) {
    std::vector<LData> out;
    for (const int c : chapters) out.push_back({static_cast<int>(out.size()) + 1, std::to_string(out.size() + 1), c});
    return out;
}

TEST(LevelChapters, RunsOfOneChapterNumberAndAnUntitledPack) {
    const auto chapters = ChaptersOf(Catalogue({1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(chapters, (std::vector<LevelChapter>{{1, 1, 3}, {2, 4, 2}, {3, 6, 1}}));
    EXPECT_EQ(ChapterOf(chapters, 1), 0u);
    EXPECT_EQ(ChapterOf(chapters, 5), 1u);
    EXPECT_EQ(ChapterOf(chapters, 99), 2u); // past the end: the last
    // A catalogue of the old form names no chapter: one untitled chapter holds every level.
    EXPECT_EQ(ChaptersOf(Catalogue({0, 0, 0})), (std::vector<LevelChapter>{{0, 1, 3}}));
    EXPECT_TRUE(ChaptersOf({}).empty());
    // A negative number is no chapter either.
    EXPECT_EQ(ChaptersOf(Catalogue({-4, 0})), (std::vector<LevelChapter>{{0, 1, 2}}));
}

TEST(LevelMarks, LockedBeyondTheNextOpenClearedAtOrBelowTheSavedLevel) {
    const LevelRecord none, best{12, false}, perfect{9, true};
    // level, saved, record: mark
    const std::vector<std::tuple<int, int, LevelRecord, LevelMark>> cases{
        {1, 0, none, LevelMark::Open},         {2, 0, none, LevelMark::Locked},
        {3, 5, none, LevelMark::Cleared},      // an old save: no record, still cleared
        {3, 5, best, LevelMark::Cleared},      {3, 5, perfect, LevelMark::Perfect},
        {6, 5, none, LevelMark::Open},         {6, 5, best, LevelMark::Cleared}, // cleared, then progress restored lower
        {7, 5, perfect, LevelMark::Locked},    {0, 5, none, LevelMark::Locked},
        {1, INT_MAX, none, LevelMark::Cleared}, {5, -3, none, LevelMark::Locked},
    };
    for (const auto& [level, saved, record, mark] : cases)
        EXPECT_EQ(MarkOf(level, saved, record), mark) << level << " with " << saved << " saved";
    EXPECT_EQ(LevelMarkName(LevelMark::Perfect), "perfect");
}

TEST(LevelMarks, TheFocusIsTheFirstOpenLevelAndTheTotalsCountTheMarks) {
    const std::vector<LevelRecord> records{{5, true}, {}, {7, false}, {}, {}};
    const std::vector<LevelMark> marks = MarksOf(1, records);
    EXPECT_EQ(marks, (std::vector{LevelMark::Perfect, LevelMark::Open, LevelMark::Locked, LevelMark::Locked,
                                  LevelMark::Locked}));
    EXPECT_EQ(FocusLevel(marks), 2);
    EXPECT_EQ(TotalsOf(marks), (MarkTotals{5, 1, 1}));
    // Every level cleared: the last is in view; no levels: level 1.
    EXPECT_EQ(FocusLevel(MarksOf(5, records)), 5);
    EXPECT_EQ(TotalsOf(MarksOf(5, records)), (MarkTotals{5, 5, 1}));
    EXPECT_EQ(FocusLevel({}), 1);
}

TEST(LevelGridLayout, FiveCellsARowUnderEachHeadingAndTheCursorsSteps) {
    using namespace LevelGrid;
    // A chapter of seven (a short last row) and one of six.
    const GridLayout grid = LayOutGrid({{1, 1, 7}, {2, 8, 6}});
    ASSERT_EQ(grid.Cells.size(), 13u);
    ASSERT_EQ(grid.Headings.size(), 2u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(grid.Cells[static_cast<std::size_t>(i)].Y, grid.Cells[0].Y) << i;
    EXPECT_FLOAT_EQ(grid.Cells[4].X - grid.Cells[0].X, 4 * kPitch);
    EXPECT_FLOAT_EQ(grid.Cells[0].X, -grid.Cells[4].X) << "the row is centred";
    EXPECT_FLOAT_EQ(grid.Cells[5].Y - grid.Cells[0].Y, kPitch);
    EXPECT_EQ(grid.Cells[7].X, grid.Cells[0].X) << "a chapter starts a row";
    EXPECT_GT(grid.Cells[7].Y - kCell / 2, grid.Headings[1].Y + kHeading / 2 - 1) << "under its heading";
    EXPECT_GT(grid.Headings[1].Y, grid.Cells[6].Y);
    EXPECT_GE(grid.Height, grid.Cells.back().Y + kCell / 2);

    EXPECT_EQ(LevelAt(grid, grid.Cells[2].X + kCell / 2 - 1, grid.Cells[2].Y), 3);
    EXPECT_EQ(LevelAt(grid, grid.Cells[2].X + kCell / 2 + 5, grid.Cells[2].Y), std::nullopt) << "between cells";
    EXPECT_EQ(LevelAt(grid, 0, grid.Headings[1].Y), std::nullopt) << "on a heading";

    // from, right, down: to
    const std::vector<std::tuple<int, int, int, int>> steps{
        {1, 1, 0, 2},   {1, -1, 0, 1},   {7, 1, 0, 8},   {8, -1, 0, 7},  {13, 1, 0, 13},
        {1, 0, 1, 6},   {6, 0, -1, 1},   {5, 0, 1, 7},   // the short row's nearest cell
        {7, 0, 1, 9},   {10, 0, -1, 7},  {3, 0, -1, 3},  {13, 0, 1, 13}, {99, 1, 0, 1},
    };
    for (const auto& [from, right, down, to] : steps)
        EXPECT_EQ(CursorStep(grid, from, right, down), to) << from << " by " << right << ", " << down;

    EXPECT_EQ(ChapterAt(grid, 0), 0u);
    EXPECT_EQ(ChapterAt(grid, grid.Headings[1].Top), 1u);
    EXPECT_EQ(ChapterAt(grid, grid.Headings[1].Top - kHeading), 0u);
}

TEST(ScrollMotion, AFlingGlidesSlowsAndStopsInsideTheList) {
    ScrollMotion motion;
    motion.SetMax(5000);
    motion.BeginDrag(0);
    for (int i = 1; i <= 6; ++i) motion.DragTo(20.0f * static_cast<float>(i), i / 60.0); // 1200 px/s
    motion.EndDrag(6 / 60.0);
    EXPECT_NEAR(motion.Velocity(), 1200, 1);
    const float letGo = motion.Offset();
    float last = letGo;
    int frames = 0;
    while (motion.Moving() && frames < 600) {
        motion.Step(1 / 60.0f);
        EXPECT_GE(motion.Offset(), last);
        last = motion.Offset();
        ++frames;
    }
    EXPECT_FALSE(motion.Moving());
    EXPECT_LT(frames, 300) << "it stops within a few seconds";
    // The distance of a slowing of 0.135 a second: v / ln(1 / 0.135), less the tail below the stop speed.
    EXPECT_NEAR(motion.Offset() - letGo, 1200 / 2.0f, 30);

    // At the end it stops there; a drag past either end stays inside.
    motion.BeginDrag(1);
    motion.DragTo(100000, 1.01);
    EXPECT_EQ(motion.Offset(), 5000);
    motion.DragTo(-100000, 1.02);
    EXPECT_EQ(motion.Offset(), 0);
    motion.EndDrag(1.03);
    motion.Step(1 / 60.0f);
    EXPECT_EQ(motion.Offset(), 0);
    EXPECT_FALSE(motion.Moving());
}

TEST(ScrollMotion, APauseBeforeLettingGoStopsAndATargetIsReached) {
    ScrollMotion motion;
    motion.SetMax(1000);
    motion.BeginDrag(0);
    motion.DragTo(300, 0.1);
    motion.DragTo(300, 0.5); // held still
    motion.EndDrag(0.5);
    EXPECT_EQ(motion.Velocity(), 0);
    EXPECT_EQ(motion.Offset(), 300);

    motion.GlideTo(5000); // kept inside
    ASSERT_EQ(motion.Target(), 1000);
    for (int i = 0; i < 120 && motion.Moving(); ++i) motion.Step(1 / 60.0f);
    EXPECT_EQ(motion.Offset(), 1000);
    EXPECT_FALSE(motion.Moving());
    motion.SetMax(400); // the view grew: the offset follows
    EXPECT_EQ(motion.Offset(), 400);
    motion.JumpTo(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(motion.Offset(), 0);
}

class PlayerRecordTest : public testing_support::HeadlessFixture {};

TEST_F(PlayerRecordTest, TotalsAddUpAndABrokenValueReadsAsZeroWithOneLine) {
    using namespace Orvik::Save;
    EXPECT_EQ(ReadTotal(kTotalMoves), 0) << "never written";
    EXPECT_FALSE(log.Contains(std::string(kTotalMoves)));
    AddToTotal(kTotalMoves, 5);
    AddToTotal(kTotalMoves, 0);
    AddToTotal(kTotalMoves, -3);
    EXPECT_EQ(ReadTotal(kTotalMoves), 5);

    // Each kind of damage once (the store names a key read as the wrong kind only once a run).
    engine::IPreferenceStore& store = rt.GetServices().Prefs();
    const std::vector<std::pair<std::string_view, std::function<void()>>> damaged{
        {kTotalHints, [&] { store.SetInt(kTotalHints, -40); }},
        {kTotalMoves, [&] { store.SetString(kTotalMoves, "lots"); }},
        {kTimePlayed, [&] { store.SetFloat(kTimePlayed, 2.5f); }},
    };
    for (const auto& [key, damage] : damaged) {
        log.Clear();
        damage();
        EXPECT_EQ(ReadTotal(key), 0) << key;
        EXPECT_EQ(log.Lines().size(), 1u) << key << ": one line says so";
        AddToTotal(key, 2); // the next addition writes over it
        EXPECT_EQ(ReadTotal(key), 2) << key;
    }
    SaveData::SetInt(kTimePlayed, INT_MAX - 1);
    AddToTotal(kTimePlayed, 10);
    EXPECT_EQ(ReadTotal(kTimePlayed), INT_MAX) << "kept at the top, not wrapped";
}

TEST_F(PlayerRecordTest, ATallyWritesWholeSecondsAndKeepsTheFraction) {
    using namespace Orvik::Save;
    PlayTally tally;
    tally.AddMove();
    tally.AddMove();
    tally.AddHint();
    tally.AddTime(2.75);
    EXPECT_EQ(ReadTotal(kTotalMoves), 0) << "nothing written before the try ends";
    tally.Write();
    EXPECT_EQ(ReadTotal(kTotalMoves), 2);
    EXPECT_EQ(ReadTotal(kTotalHints), 1);
    EXPECT_EQ(ReadTotal(kTimePlayed), 2);
    tally.AddTime(0.5); // with the kept 0.75: one more second
    tally.Write();
    EXPECT_EQ(ReadTotal(kTimePlayed), 3);
    EXPECT_EQ(ReadTotal(kTotalMoves), 2) << "written once";
    // A long stay on one board is written every little while, with no try ending.
    for (int i = 0; i < 11 * 60; ++i) tally.AddTime(1 / 60.0);
    EXPECT_GE(ReadTotal(kTimePlayed), 3 + static_cast<int>(PlayTally::kWriteEverySeconds));

    // The page's sums come from the marks and the totals together.
    const PlayerRecord record = ReadPlayerRecord(MarksOf(2, {{4, true}, {}, {}}));
    EXPECT_EQ(record.Levels, (MarkTotals{3, 2, 1}));
    EXPECT_EQ(record.Moves, 2);
}

} // namespace
