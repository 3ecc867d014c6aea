// The puzzle's rules over plain records: enums, rotation, shape queries, meetings, counting, the
// clear rule with its alert, turned boards and the board's layout numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/Rotation.h"

namespace {

using namespace Brisvan;
using D = Direction;

// Fields not passed here keep the defaults of SlotRecord, so counts start there until
// UpdateConnectCount runs. The stubs are a set: their order in the list makes no difference to the
// flags.
SlotRecord Slot(int x, int y, std::initializer_list<Direction> stubs, SlotType type = SlotType::Default) {
    SlotRecord slot;
    slot.X = x;
    slot.Y = y;
    slot.Type = type;
    slot.Flags = SlotFlags::Of(stubs);
    return slot;
}

// Takes the records by value and moves them into the board, so the caller's vector keeps its old
// counts and can be used again. The result follows the order of board.Slots(), which the expected
// lists below take to be the order of the input.
std::vector<int> Counts(std::vector<SlotRecord> slots) {
    BoardState board(std::move(slots));
    UpdateConnectCount(board);
    std::vector<int> counts;
    for (const SlotRecord& s : board.Slots())
        counts.push_back(s.ConnectCount);
    return counts;
}

// ---- enums ------------------------------------------------------------------------------------

TEST(BoardEnums, ValuesAndNamesAreTheStoredOnes) {
    // The numbers are written out, not taken from the enum, because level data holds them:
    // inserting or reordering a direction would change what saved data means, and must fail here.
    const std::vector<std::tuple<Direction, int, std::string_view>> directions{
        {D::None, 0, "None"},       {D::Left, 1, "Left"},         {D::Right, 2, "Right"},
        {D::Up, 3, "Up"},           {D::Down, 4, "Down"},         {D::UpLeft, 5, "UpLeft"},
        {D::UpRight, 6, "UpRight"}, {D::DownLeft, 7, "DownLeft"}, {D::DownRight, 8, "DownRight"}};
    for (auto [d, value, name] : directions) {
        EXPECT_EQ(static_cast<int>(d), value);
        EXPECT_EQ(ToName(d), name);
    }
    const std::vector<std::tuple<SlotType, int, std::string_view>> types{{SlotType::None, 0, "None"},
                                                                         {SlotType::Begin, 1, "Begin"},
                                                                         {SlotType::End, 2, "End"},
                                                                         {SlotType::Default, 3, "Default"},
                                                                         {SlotType::Obstacle, 4, "Obstacle"}};
    for (auto [t, value, name] : types) {
        EXPECT_EQ(static_cast<int>(t), value);
        EXPECT_EQ(ToName(t), name);
    }
    // Level data may carry any number.
    EXPECT_EQ(ToName(static_cast<SlotType>(9)), "Unknown");
    // A negative number is tried as well as one past the end, so a name lookup that checked just
    // the upper bound would fail.
    EXPECT_EQ(ToName(static_cast<Direction>(-1)), "Unknown");
}

// Y grows upward, so Up is +1 and Down is -1. The meeting table, the turning of boards and StubEnd
// below all rest on this sign.
TEST(BoardEnums, NeighbourOffsetsHaveRowsGrowingUpward) {
    const std::vector<std::tuple<Direction, int, int>> offsets{
        {D::Up, 0, 1},      {D::Down, 0, -1},   {D::Left, -1, 0},      {D::Right, 1, 0},
        {D::UpLeft, -1, 1}, {D::UpRight, 1, 1}, {D::DownLeft, -1, -1}, {D::DownRight, 1, -1}};
    for (auto [d, x, y] : offsets)
        EXPECT_EQ(NeighbourOffset(d), (GridPoint{x, y})) << ToName(d);
}

// ---- rotation ---------------------------------------------------------------------------------

// Each direction as its compass angle in degrees, counter-clockwise from Right: a clockwise
// quarter turn takes 90 off. Written apart from the code's table on purpose.
int Angle(Direction d) {
    // None and values outside the enum give -1, which cannot equal a remainder in 0..359, so they
    // can never be taken for the target of a turn.
    switch (d) {
    case D::Right:
        return 0;
    case D::UpRight:
        return 45;
    case D::Up:
        return 90;
    case D::UpLeft:
        return 135;
    case D::Left:
        return 180;
    case D::DownLeft:
        return 225;
    case D::Down:
        return 270;
    case D::DownRight:
        return 315;
    default:
        return -1;
    }
}

// Goes through the 256 values of a flag byte, so stubs are checked in every combination and not
// just one at a time: a turn that lost or merged a stub because of its neighbours would show.
TEST(Rotation, EveryFlagMovesAQuarterTurnClockwise) {
    for (int bits = 0; bits < 256; ++bits) {
        const SlotFlags before = SlotFlags::FromBits(static_cast<std::uint8_t>(bits));
        const SlotFlags after = RotateFlags(before);
        for (Direction from : kStubDirections)
            for (Direction to : kStubDirections) {
                // Adding 360 before the remainder keeps it from going negative. Right is 0, so 0 -
                // 90 + 360 = 270, which is Down; UpLeft is 135 and goes to 45, UpRight. The eight
                // angles differ, so each starting direction has exactly one target.
                if ((Angle(from) - 90 + 360) % 360 == Angle(to)) {
                    EXPECT_EQ(after.Has(to), before.Has(from)) << Describe(before) << " " << ToName(from);
                }
            }
    }
}

TEST(Rotation, FourStepsAreIdentityAndTwoSwapOpposites) {
    // Opposites are listed in both directions, so at() finds an entry for each of the eight stubs,
    // and the half turn is checked both for the stub that leaves and the one that arrives.
    const std::map<Direction, Direction> opposite{{D::Up, D::Down},          {D::Down, D::Up},
                                                  {D::Left, D::Right},       {D::Right, D::Left},
                                                  {D::UpLeft, D::DownRight}, {D::DownRight, D::UpLeft},
                                                  {D::UpRight, D::DownLeft}, {D::DownLeft, D::UpRight}};
    for (int bits = 0; bits < 256; ++bits) {
        const SlotFlags f = SlotFlags::FromBits(static_cast<std::uint8_t>(bits));
        EXPECT_EQ(RotateFlags(RotateFlags(RotateFlags(RotateFlags(f)))), f) << Describe(f);
        EXPECT_EQ(RotateFlags(f, 4), f);
        // A negative count turns the other way: one step counter-clockwise must equal three
        // clockwise. A plain remainder would not do, since -1 % 4 is -1 in C++.
        EXPECT_EQ(RotateFlags(f, -1), RotateFlags(f, 3));
        const SlotFlags half = RotateFlags(f, 2);
        for (auto [d, o] : opposite)
            EXPECT_EQ(half.Has(o), f.Has(d)) << Describe(f);
        // Straight stays straight, diagonal stays diagonal.
        EXPECT_EQ(RightPointCount(RotateFlags(f)), RightPointCount(f));
        // A quarter turn moves a stub by 90 degrees and the two groups lie 45 degrees apart, so no
        // stub can change group. RequiredConnectCount depends on these counts, so a turn never
        // changes how many meetings a tile needs.
        EXPECT_EQ(DiagonalPointCount(RotateFlags(f)), DiagonalPointCount(f));
    }
    for (Direction d : kStubDirections)
        EXPECT_EQ(RotateDirection(d, 2), opposite.at(d));
    EXPECT_EQ(RotateDirection(D::Up), D::Right);
    // Counter-clockwise adds 90 degrees: UpLeft at 135 goes to 225, which is DownLeft.
    EXPECT_EQ(RotateDirection(D::UpLeft, -1), D::DownLeft);
}

TEST(Rotation, KnownShapes) {
    // Fixed pairs that can be checked by eye, apart from both Angle and the rotation code. The
    // third mixes a straight and a diagonal stub: Up goes to Right while UpLeft goes to UpRight,
    // so the two keep their places beside each other.
    const std::vector<std::pair<SlotFlags, SlotFlags>> cases{
        {SlotFlags::Of({D::Up, D::Right}), SlotFlags::Of({D::Right, D::Down})},
        {SlotFlags::Of({D::UpLeft, D::DownRight}), SlotFlags::Of({D::UpRight, D::DownLeft})},
        {SlotFlags::Of({D::Up, D::UpLeft}), SlotFlags::Of({D::Right, D::UpRight})},
        {SlotFlags::Of({D::Left, D::DownLeft}), SlotFlags::Of({D::Up, D::UpLeft})},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(RotateFlags(before), after) << Describe(before);
}

TEST(Rotation, StepTouchesOnlyTheFlagsAndNeverAStaticSlot) {
    SlotRecord slot = Slot(2, 3, {D::Up, D::Right}, SlotType::Begin);
    // A count that no recount would give for a slot on its own, so a rotation that reset or
    // refreshed counts would be noticed. After a turn the count is stale until UpdateConnectCount
    // runs.
    slot.ConnectCount = 7;
    EXPECT_TRUE(RotateSlot(slot));
    EXPECT_EQ(slot.Flags, SlotFlags::Of({D::Right, D::Down}));
    EXPECT_EQ(slot.Coordinates(), (GridPoint{2, 3}));
    EXPECT_EQ(slot.Type, SlotType::Begin);
    EXPECT_EQ(slot.ConnectCount, 7);

    slot.IsStatic = true;
    // The whole record is kept for comparison, so neither the single step nor a shuffle with any
    // draw from 1 to 3 may alter a field of a static slot.
    const SlotRecord before = slot;
    EXPECT_FALSE(RotateSlot(slot));
    for (int draw = 1; draw <= 3; ++draw)
        RotateRand(slot, draw);
    EXPECT_EQ(slot, before);
}

TEST(Rotation, ShuffleTurnsStraightLinesOnceAndOtherShapesByTheDraw) {
    for (int draw = 1; draw <= 3; ++draw) {
        SlotRecord vertical = Slot(0, 0, {D::Up, D::Down});
        RotateRand(vertical, draw);
        // A vertical line turned twice is vertical again, so a draw of 2 used as it stands would
        // leave the shuffled tile where it began. One step gives Left and Right whatever the draw.
        EXPECT_EQ(vertical.Flags, SlotFlags::Of({D::Left, D::Right})) << draw;
        // Any shape holding an opposite diagonal pair counts as a straight line.
        EXPECT_EQ(RotateRandSteps(SlotFlags::Of({D::UpLeft, D::UpRight, D::DownRight}), draw), 1);
        // Up and Down are opposite, but the third straight stub makes this a junction and not a
        // line, so the draw is used unchanged. The diagonal group has no such limit, as the check
        // above shows.
        EXPECT_EQ(RotateRandSteps(SlotFlags::Of({D::Up, D::Down, D::Left}), draw), draw);

        SlotRecord corner = Slot(0, 0, {D::Up, D::Right});
        RotateRand(corner, draw);
        // A corner looks different after one, two and three steps, so each draw leaves it changed
        // and the draw can be used directly.
        EXPECT_EQ(corner.Flags, RotateFlags(SlotFlags::Of({D::Up, D::Right}), draw));
    }
    // A draw outside 1..3 is held inside it.
    EXPECT_EQ(RotateRandSteps(SlotFlags::Of({D::Up}), 0), 1);
    EXPECT_EQ(RotateRandSteps(SlotFlags::Of({D::Up}), 9), 3);
}

// The draw itself, whatever the seed: only 1, 2 and 3, each of them coming up.
TEST(Rotation, TheShufflesDrawIsOneToThreeTurnsAndTakesEach) {
    for (const std::uint32_t seed : {1u, 7u, 5489u}) {
        engine::RandomSource random(seed);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int draw = DrawShuffleTurns(random);
            ASSERT_GE(draw, 1) << "seed " << seed;
            ASSERT_LE(draw, 3) << "seed " << seed;
            seen.insert(draw);
        }
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << "seed " << seed;
    }
}

// ---- shape queries ----------------------------------------------------------------------------

TEST(ShapeQueries, Table) {
    // Expected answers of the six shape queries for one set of flags. The straight and diagonal
    // groups are counted apart, and the required number of meetings follows from those counts.
    struct Case {
        SlotFlags flags;
        int straight, diagonal;
        bool cross, halfCross, straightLine;
        int required;
    };
    // Four stubs in one group make a cross, exactly three a half cross, and otherwise two meetings
    // are required, even with one stub or none. A straight line is an opposite pair of straight
    // stubs with no other straight one, or any opposite diagonal pair. So UpLeft, UpRight and
    // DownRight are a half cross and a straight line at once, and need 3.
    const std::vector<Case> cases{
        {{}, 0, 0, false, false, false, 2},
        {SlotFlags::Of({D::Up}), 1, 0, false, false, false, 2},
        {SlotFlags::Of({D::Up, D::Down}), 2, 0, false, false, true, 2},
        {SlotFlags::Of({D::Left, D::Right}), 2, 0, false, false, true, 2},
        {SlotFlags::Of({D::Left, D::Right, D::UpRight}), 2, 1, false, false, true, 2},
        {SlotFlags::Of({D::Up, D::Right}), 2, 0, false, false, false, 2},
        {SlotFlags::Of({D::Up, D::Down, D::Left}), 3, 0, false, true, false, 3},
        {SlotFlags::Of({D::Up, D::Left, D::Right, D::UpLeft}), 3, 1, false, true, false, 3},
        {SlotFlags::Of({D::Up, D::Down, D::UpLeft, D::UpRight}), 2, 2, false, false, true, 2},
        {SlotFlags::Of({D::Up, D::Down, D::Left, D::Right}), 4, 0, true, false, false, 4},
        {SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}), 0, 4, true, false, true, 4},
        {SlotFlags::Of({D::UpLeft, D::UpRight, D::DownRight}), 0, 3, false, true, true, 3},
        {SlotFlags::Of({D::UpLeft, D::UpRight}), 0, 2, false, false, false, 2},
        {SlotFlags::Of({D::UpRight, D::DownLeft, D::Up}), 1, 2, false, false, true, 2},
        // A cross wins over a three-way junction in the other group.
        {SlotFlags::Of({D::Up, D::Down, D::Left, D::Right, D::UpLeft, D::UpRight, D::DownLeft}), 4, 3, true,
         true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.flags));
        EXPECT_EQ(RightPointCount(c.flags), c.straight);
        EXPECT_EQ(DiagonalPointCount(c.flags), c.diagonal);
        EXPECT_EQ(IsCross(c.flags), c.cross);
        EXPECT_EQ(IsHalfCross(c.flags), c.halfCross);
        EXPECT_EQ(IsStraightLine(c.flags), c.straightLine);
        EXPECT_EQ(RequiredConnectCount(c.flags), c.required);
    }
}

// ---- meetings ---------------------------------------------------------------------------------

// Where a stub ends, in half cells from the tile's centre: sides for straight stubs, corners for
// diagonal ones.
GridPoint StubEnd(Direction d) {
    // The same numbers serve in two units. As a cell offset, Right is (1, 0), one whole cell; as a
    // stub's end it is (1, 0) in half cells, the middle of the right side, and UpRight is (1, 1),
    // the upper right corner.
    return NeighbourOffset(d);
}

// Derives the meetings from geometry and compares them with the table in both directions, so a
// missing row fails as surely as an extra one. A straight stub has one partner and a diagonal one
// has three, giving 4 × 1 + 4 × 3 = 16 rows.
TEST(Meetings, TableIsExactlyTheStubsThatEndAtTheSamePoint) {
    std::set<std::tuple<Direction, Direction, Direction>> expected;
    for (Direction stub : kStubDirections)
        for (Direction neighbour : kStubDirections)
            for (Direction partner : kStubDirections) {
                // For UpRight, ending at (1, 1): the neighbour to the Right has its centre at (2,
                // 0), and its UpLeft stub ends at (2 - 1, 0 + 1) = (1, 1), so they meet. Up with
                // DownRight and UpRight with DownLeft reach the same corner.
                const GridPoint mine = StubEnd(stub);
                const GridPoint at = NeighbourOffset(neighbour);
                const GridPoint theirs = StubEnd(partner);
                // Points in half cells: this tile's centre at 0, the neighbour's at 2 × offset.
                if (mine.x == 2 * at.x + theirs.x && mine.y == 2 * at.y + theirs.y)
                    expected.insert({stub, neighbour, partner});
            }
    // A set drops repeats without a word, so its size is compared with the table's first. A
    // repeated row would make one meeting count twice on a board.
    std::set<std::tuple<Direction, Direction, Direction>> table;
    for (const Meeting& m : kMeetings)
        table.insert({m.stub, m.neighbour, m.partner});
    EXPECT_EQ(table.size(), kMeetings.size()) << "a row is repeated";
    EXPECT_EQ(table, expected);
}

// ---- counting ---------------------------------------------------------------------------------

TEST(Counting, Fixtures) {
    // Counts are listed in the order of the slots, one number for each.
    struct Case {
        const char* name;
        std::vector<SlotRecord> slots;
        std::vector<int> counts;
    };
    // In the case with two partners, the UpRight stub of (0, 0) meets UpLeft of (1, 0) and
    // DownLeft of (1, 1), giving 2. Those two also meet each other at the same corner, and each
    // meets a Left stub on its right side, giving 3. So a count is a number of meetings, not of
    // stubs that are met.
    const std::vector<Case> cases{
        {"side pair", {Slot(0, 0, {D::Right}), Slot(1, 0, {D::Left})}, {1, 1}},
        {"vertical pair", {Slot(0, 0, {D::Up}), Slot(0, 1, {D::Down})}, {1, 1}},
        {"stubs must face each other", {Slot(0, 0, {D::Right}), Slot(1, 0, {D::Right})}, {0, 0}},
        {"corner on top of a shared side", {Slot(0, 0, {D::UpRight}), Slot(1, 0, {D::UpLeft})}, {1, 1}},
        {"corner across a diagonal", {Slot(0, 0, {D::UpRight}), Slot(1, 1, {D::DownLeft})}, {1, 1}},
        {"corner beside a shared side", {Slot(0, 0, {D::UpLeft}), Slot(0, 1, {D::DownLeft})}, {1, 1}},
        {"diagonal stubs at different corners", {Slot(0, 0, {D::UpRight}), Slot(1, 0, {D::UpRight})}, {0, 0}},
        {"straight and diagonal never meet",
         {Slot(0, 0, {D::Right, D::UpRight}), Slot(1, 0, {D::UpLeft})},
         {1, 1}},
        {"four slots at one corner",
         {Slot(0, 0, {D::UpRight}), Slot(1, 0, {D::UpLeft}), Slot(0, 1, {D::DownRight}),
          Slot(1, 1, {D::DownLeft})},
         {3, 3, 3, 3}},
        {"2x2 loop",
         {Slot(0, 0, {D::Up, D::Right}), Slot(1, 0, {D::Up, D::Left}), Slot(0, 1, {D::Down, D::Right}),
          Slot(1, 1, {D::Down, D::Left})},
         {2, 2, 2, 2}},
        {"2x2 loop, top right turned once",
         {Slot(0, 0, {D::Up, D::Right}), Slot(1, 0, {D::Up, D::Left}), Slot(0, 1, {D::Down, D::Right}),
          Slot(1, 1, {D::Up, D::Left})},
         {2, 1, 2, 1}},
        {"single diagonal meeting two partners",
         {Slot(0, 0, {D::UpRight}), Slot(1, 0, {D::UpLeft, D::Right}), Slot(1, 1, {D::DownLeft, D::Right}),
          Slot(2, 0, {D::Left}), Slot(2, 1, {D::Left})},
         {2, 3, 3, 1, 1}},
        {"obstacles count like any slot",
         {Slot(0, 0, {D::Right}, SlotType::Obstacle), Slot(1, 0, {D::Left}, SlotType::None)},
         {1, 1}},
        {"off the grid is absent", {Slot(0, 0, {D::Left, D::Down, D::DownLeft, D::UpLeft})}, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Counts(c.slots), c.counts) << c.name;
}

TEST(Counting, DiagonalCrossMeetsUpToTwelve) {
    // The centre goes in first so that it has index 0 below; the loop then skips its cell, because
    // a second slot there would not be found by lookups.
    std::vector<SlotRecord> slots{Slot(1, 1, {D::UpLeft, D::UpRight, D::DownLeft, D::DownRight})};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x != 1 || y != 1)
                slots.push_back(Slot(x, y, {D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}));
    BoardState board(slots);
    UpdateConnectCount(board);
    // Each corner of the centre tile is shared by four slots, so each of its four stubs meets
    // three partners: 4 × 3 = 12, the most the meeting table allows a slot made of diagonal stubs.
    EXPECT_EQ(board[0].ConnectCount, 12);
    // A corner slot: three at the corner it shares with three slots, one at each corner it shares
    // with a single slot along its sides. An edge slot: two shared by four, two by two.
    EXPECT_EQ(board.At(0, 0)->ConnectCount, 5);
    EXPECT_EQ(board.At(1, 0)->ConnectCount, 8);
}

TEST(Counting, LookupFindsTheFirstSlotAtACell) {
    const std::vector<SlotRecord> slots{Slot(0, 0, {}), Slot(1, 0, {D::Left}), Slot(0, 0, {D::Right})};
    const BoardState board(slots);
    // Addresses are compared, not values: the lookup must return the board's own record, and for a
    // repeated cell the one with the lower index.
    EXPECT_EQ(board.At(0, 0), &board[0]);
    EXPECT_EQ(board.At(GridPoint{1, 0}), &board[1]);
    // An empty cell gives a null pointer, whether it lies beside the board or far from it, so
    // callers must test the result before using it.
    EXPECT_EQ(board.At(-1, 0), nullptr);
    EXPECT_EQ(board.At(5, 5), nullptr);
    // The repeat at (0, 0) meets (1, 0) from its own side, but (1, 0) only ever sees the first.
    EXPECT_EQ(Counts(slots), (std::vector<int>{0, 0, 1}));
}

// Adding 1 to INT_MAX overflows, which is undefined for signed integers. If it wrapped round to
// INT_MIN, these slots would look like neighbours: UpRight of the first would reach DownLeft of
// the second. Counts of 0 show that a step past the range finds nothing.
TEST(Counting, EdgeOfTheIntegerRangeFindsNoNeighbour) {
    const std::vector<SlotRecord> slots{Slot(INT_MAX, INT_MAX, {D::Right, D::Up, D::UpRight}),
                                        Slot(INT_MIN, INT_MIN, {D::Left, D::Down, D::DownLeft}),
                                        Slot(INT_MIN, INT_MAX, {D::UpLeft, D::DownLeft})};
    EXPECT_EQ(Counts(slots), (std::vector<int>{0, 0, 0}));
}

// Counting written from the geometry instead of the table: a stub meets every stub of another
// tile (the first at its cell) that ends at the same point.
int GeometricCount(const std::vector<SlotRecord>& slots, std::size_t index) {
    const SlotRecord& me = slots[index];
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            // Another record at the same cell is no neighbour, so repeats never meet each other.
            if (dx == 0 && dy == 0) continue;
            const SlotRecord* other = nullptr;
            for (const SlotRecord& s : slots)
                if (s.X == me.X + dx && s.Y == me.Y + dy) {
                    other = &s;
                    // Stops at the first match, as BoardState::At does for a repeated cell. Going
                    // on would choose the last one and disagree with the board.
                    break;
                }
            if (other == nullptr) continue;
            for (Direction mine : kStubDirections)
                for (Direction theirs : kStubDirections) {
                    const GridPoint a = StubEnd(mine), b = StubEnd(theirs);
                    // The same equation as in the table test: the neighbour's centre lies 2 × (dx,
                    // dy) half cells away. Each matching pair of stubs adds one, so a diagonal
                    // stub can add up to three over the surrounding cells.
                    if (me.Flags.Has(mine) && other->Flags.Has(theirs) && a.x == 2 * dx + b.x &&
                        a.y == 2 * dy + b.y)
                        ++count;
                }
        }
    return count;
}

TEST(Counting, RandomBoardsAgreeWithTheGeometryAndAreSymmetric) {
    // A fixed seed, so a failing round number can be found again in the next run.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        std::vector<SlotRecord> slots;
        // One to twenty slots on a 4 x 4 grid: with more than sixteen, some cell must be repeated,
        // so the rule of the first slot is exercised along with the plain cases.
        const int cells = 1 + static_cast<int>(rng() % 20);
        for (int i = 0; i < cells; ++i) {
            SlotRecord s;
            s.X = static_cast<int>(rng() % 4);
            s.Y = static_cast<int>(rng() % 4);
            // The cast keeps the low eight bits of the draw, so every set of stubs can come up.
            s.Flags = SlotFlags::FromBits(static_cast<std::uint8_t>(rng()));
            slots.push_back(s);
        }
        BoardState board(slots);
        UpdateConnectCount(board);
        int total = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(board[i].ConnectCount, GeometricCount(slots, i)) << "round " << round << " slot " << i;
            // A repeat hidden behind an earlier slot counts its neighbours, but they do not count
            // it back, as in the {0, 0, 1} case above. Adding it could make the total odd on a
            // correct board, so just the slot a lookup returns is summed.
            if (board.At(board[i].Coordinates()) == &board[i]) total += board[i].ConnectCount;
        }
        // Among the slots lookups can see, every meeting is counted on both sides.
        EXPECT_EQ(total % 2, 0) << "round " << round;
    }
}

// ---- the clear rule ---------------------------------------------------------------------------

// A 3x3 board whose centre is a diagonal cross: each of its stubs meets exactly one partner.
std::vector<SlotRecord> CrossBoard() {
    // The order matters to the tests: the cross is index 0 and (0, 0) is index 1. The cells (0, 1)
    // and (2, 1) are left empty. Each slot around the cross has two stubs with one partner each,
    // so it has exactly the 2 it needs, and the cross has its 4.
    return {Slot(1, 1, {D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}),
            Slot(0, 0, {D::UpRight, D::Right}),
            Slot(1, 0, {D::Left, D::Right}),
            Slot(2, 0, {D::Left, D::UpLeft}),
            Slot(0, 2, {D::DownRight, D::Right}),
            Slot(1, 2, {D::Left, D::Right}),
            Slot(2, 2, {D::Left, D::DownLeft})};
}

std::vector<SlotRecord> LoopBoard() {
    // Listed row by row from the bottom, so index 3 is the top right tile. Each tile meets its two
    // neighbours along the sides and has exactly 2. Turning one tile breaks the loop, which
    // several tests below rely on.
    return {Slot(0, 0, {D::Up, D::Right}), Slot(1, 0, {D::Up, D::Left}), Slot(0, 1, {D::Down, D::Right}),
            Slot(1, 1, {D::Down, D::Left})};
}

TEST(ClearRule, WholeBoards) {
    auto turnedLoop = LoopBoard();
    RotateSlot(turnedLoop[3]);
    auto crowdedCross = CrossBoard(); // a stub at (0, 1) joins the corner of (0, 0) and the cross
    crowdedCross.push_back(Slot(0, 1, {D::DownRight}));
    // The same board walked so that every exact slot comes first, (0, 1) among them with the two
    // meetings its lone stub needs; then (0, 0), whose corner now meets two partners besides its side.
    const std::vector<SlotRecord> lateCrowd{crowdedCross[2], crowdedCross[3], crowdedCross[4],
                                            crowdedCross[5], crowdedCross[6], crowdedCross[7],
                                            crowdedCross[1], crowdedCross[0]};
    auto blocked = LoopBoard(); // a slot with no stubs can never be met
    blocked.push_back(Slot(5, 5, {}, SlotType::Obstacle));
    auto threeWay = std::vector<SlotRecord>{Slot(1, 1, {D::Up, D::Left, D::Right}), Slot(1, 2, {D::Down}),
                                            Slot(0, 1, {D::Right}), Slot(2, 1, {D::Left})};

    struct Case {
        const char* name;
        std::vector<SlotRecord> slots;
        ConnectResult result;
    };
    const std::vector<Case> cases{
        {"loop", LoopBoard(), {ConnectState::Connected, -1}},
        {"loop with a turned corner", turnedLoop, {ConnectState::Unmet, 1}},
        {"diagonal cross met four times", CrossBoard(), {ConnectState::Connected, -1}},
        {"diagonal cross met five times", crowdedCross, {ConnectState::OverConnected, 0}},
        {"over-met slot found after exact ones", lateCrowd, {ConnectState::OverConnected, 6}},
        {"empty slot blocks", blocked, {ConnectState::Unmet, 4}},
        {"three-way junction takes three; its ends one each", threeWay, {ConnectState::Unmet, 1}},
        {"no slots", {}, {ConnectState::Connected, -1}},
    };
    for (const Case& c : cases) {
        BoardState board(c.slots);
        EXPECT_EQ(ClearVerdict(board), c.result) << c.name;
        EXPECT_EQ(ClearVerdict(board).AllMet(), c.result.State == ConnectState::Connected) << c.name;
    }
}

TEST(ClearRule, TheFirstSlotNotExactlyMetDecidesTheResult) {
    // Counts set by hand: the rule reads them as they stand, without recounting.
    auto withCounts = [](std::vector<std::pair<SlotFlags, int>> rows) {
        std::vector<SlotRecord> slots;
        for (auto [flags, count] : rows) {
            // Coordinates are left at their defaults, so the records all share one cell. That does
            // no harm here, because the rule looks at flags and counts and not at places.
            SlotRecord s;
            s.Flags = flags;
            s.ConnectCount = count;
            slots.push_back(s);
        }
        return slots;
    };
    const SlotFlags line = SlotFlags::Of({D::Left, D::Right});
    const SlotFlags tee = SlotFlags::Of({D::Left, D::Right, D::Up});
    const SlotFlags cross = SlotFlags::Of({D::Up, D::Down, D::Left, D::Right});
    const SlotFlags xcross = SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft, D::DownRight});

    struct Case {
        const char* name;
        std::vector<SlotRecord> slots;
        ConnectResult result;
    };
    // The walk goes in slot order and stops at the first count that differs. With counts 2, 1, 3
    // for three lines the answer is Unmet at 1, and with 2, 3, 1 it is OverConnected at 1. When
    // all are exact the index is -1.
    const std::vector<Case> cases{
        {"all exact",
         withCounts({{line, 2}, {tee, 3}, {cross, 4}, {xcross, 4}}),
         {ConnectState::Connected, -1}},
        {"too few first hides a later excess",
         withCounts({{line, 2}, {line, 1}, {line, 3}}),
         {ConnectState::Unmet, 1}},
        {"too many first", withCounts({{line, 2}, {line, 3}, {line, 1}}), {ConnectState::OverConnected, 1}},
        {"diagonal cross needs exactly four, not more",
         withCounts({{xcross, 5}}),
         {ConnectState::OverConnected, 0}},
        {"diagonal cross needs exactly four, not fewer", withCounts({{xcross, 3}}), {ConnectState::Unmet, 0}},
        {"a three-way junction at two", withCounts({{tee, 2}}), {ConnectState::Unmet, 0}},
        {"a line at three", withCounts({{line, 3}}), {ConnectState::OverConnected, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsConnected(c.slots), c.result) << c.name;
}

// ---- turned boards ----------------------------------------------------------------------------

// ---- the board's state as a value ----------------------------------------------------------------

TEST(BoardStateValue, ScatteredCoordinatesFindTheSameNeighboursAsADenseGrid) {
    // A slot far off makes the cells too sparse for a grid; the lookups must not change.
    std::mt19937 rng(99);
    for (int round = 0; round < 100; ++round) {
        std::vector<SlotRecord> slots;
        // C++ does not fix the order in which a call's arguments are evaluated, so the seed alone
        // does not settle which draw becomes X and which Y. Nothing below depends on it, as both
        // boards are built from the same records.
        for (int i = 0, n = 1 + static_cast<int>(rng() % 20); i < n; ++i)
            slots.push_back(Slot(static_cast<int>(rng() % 4), static_cast<int>(rng() % 4), {}));
        for (SlotRecord& s : slots)
            s.Flags = SlotFlags::FromBits(static_cast<std::uint8_t>(rng()));
        std::vector<SlotRecord> scattered = slots;
        // Added last so that the indexes of the other slots stay the same. The coordinates are far
        // apart but well inside the range of int, so this is about sparse cells and not about
        // overflow.
        scattered.push_back(Slot(1 << 29, -(1 << 29), {D::Left, D::Right}));

        std::vector<int> expected = Counts(slots);
        // The far slot has stubs but no neighbour, so it adds a single 0 at the end and changes no
        // other count.
        expected.push_back(0);
        EXPECT_EQ(Counts(scattered), expected) << "round " << round;
        const BoardState dense(slots), sparse(scattered);
        // Reaches one cell beyond the 0..3 the slots use, so misses are compared as well as hits,
        // and repeated cells must give the same first index on both boards.
        for (int x = -1; x <= 4; ++x)
            for (int y = -1; y <= 4; ++y)
                EXPECT_EQ(sparse.IndexAt(x, y), dense.IndexAt(x, y)) << x << "," << y;
        EXPECT_EQ(sparse.IndexAt(1 << 29, -(1 << 29)), slots.size());
    }
}

TEST(BoardStateValue, CopiesAreIndependentAndCompareByTheirRecords) {
    BoardState board(LoopBoard());
    // The copy must own its records: turning a tile on the board afterwards may not show in it.
    // Comparing boards therefore tells whether anything changed since the copy was taken.
    const BoardState copy = board;
    EXPECT_EQ(copy, board);
    ASSERT_TRUE(TurnSlot(board, 3));
    EXPECT_NE(copy, board);
    EXPECT_EQ(copy[3].Flags, SlotFlags::Of({D::Down, D::Left}));
    // One clockwise step takes Down to Left and Left to Up.
    EXPECT_EQ(board[3].Flags, SlotFlags::Of({D::Up, D::Left}));
    // Three turns back the other way meet the copy again; a turn of -1 is three clockwise ones.
    ASSERT_TRUE(TurnSlot(board, 3, -1));
    EXPECT_EQ(copy, board);
    // A fixed tile, or one the board does not hold, never turns.
    std::vector<SlotRecord> fixed = LoopBoard();
    fixed[0].IsStatic = true;
    BoardState still(fixed);
    EXPECT_FALSE(TurnSlot(still, 0));
    // The board has four slots, so 9 is past the end. The call reports false and leaves the board
    // alone; callers can tell from the result whether a turn took place.
    EXPECT_FALSE(TurnSlot(still, 9));
    EXPECT_EQ(still, BoardState(fixed));
}

TEST(BoardQueries, OverConnectedSlotsShapesAndTheSolution) {
    auto crowded = CrossBoard(); // the cross meets five partners, (0, 0) three
    crowded.push_back(Slot(0, 1, {D::DownRight}));
    BoardState crowd(crowded);
    EXPECT_TRUE(OverConnectedSlots(crowd).empty()) << "the counts as they stand: none yet";
    UpdateConnectCount(crowd);
    // Index 0 has 5 where 4 are required and index 1 has 3 where 2 are. The added slot has exactly
    // 2 and is not listed. Unlike the clear rule, this gathers every slot that exceeds its number
    // and does not stop at the first.
    EXPECT_EQ(OverConnectedSlots(crowd), (std::vector<std::size_t>{0, 1}));
    BoardState cross(CrossBoard());
    UpdateConnectCount(cross);
    EXPECT_TRUE(OverConnectedSlots(cross).empty());

    // A closed loop and, apart from it, a pair of lone stubs that meet but are not closed.
    auto slots = LoopBoard();
    // These get indexes 4, 5 and 6. Slots 4 and 5 have no loose stub, yet their shape is expected
    // to be open, so closed asks for more than every stub being met. Slot 6 meets nothing and
    // still forms a shape by itself.
    slots.push_back(Slot(3, 0, {D::Right}));
    slots.push_back(Slot(4, 0, {D::Left}));
    slots.push_back(Slot(3, 3, {D::Up, D::Down}));
    // The board is const and its counts were never updated, so the shape queries must work from
    // the flags and places and not from stored counts.
    const BoardState board(slots);
    EXPECT_EQ(Shapes(board), (std::vector<Shape>{{{0, 1, 2, 3}, true}, {{4, 5}, false}, {{6}, false}}));
    EXPECT_EQ(ClosedShapes(board), (std::vector<Shape>{{{0, 1, 2, 3}, true}}));
    EXPECT_EQ(CountShapes(board), 3);

    BoardState turned = board;
    // Down and Right become Left and Down, so the tile no longer meets (1, 1) and the one closed
    // shape is lost.
    TurnSlot(turned, 2);
    EXPECT_TRUE(ClosedShapes(turned).empty());
    // The rest of the way round closes it again: a shape opens and closes with its tiles' turns.
    BoardState back = turned;
    // Three more steps after the first make four, a full turn, so the flags are the same as at the
    // start.
    TurnSlot(back, 2, 3);
    EXPECT_EQ(ClosedShapes(back), ClosedShapes(board));
    EXPECT_TRUE(DifferingSlots(board, board).empty());
    EXPECT_EQ(DifferingSlots(turned, board), (std::vector<std::size_t>{2}));
    // The boards differ in length: slots that the second one lacks count as different, while 0 to
    // 3 are equal and left out.
    EXPECT_EQ(DifferingSlots(board, BoardState(LoopBoard())), (std::vector<std::size_t>{4, 5, 6}));
}

// Three diagonal lines whose inner ends meet at one corner: each of those ends meets two partners,
// so every slot reads as met though no line is closed.
TEST(BoardQueries, AShapeIsClosedOnlyWhenEveryLineMeetsExactlyOnePartner) {
    const BoardState corner({Slot(0, 0, {D::UpRight, D::DownLeft}), Slot(1, 0, {D::UpLeft, D::DownRight}),
                             Slot(0, 1, {D::DownRight, D::UpLeft})});
    for (std::size_t i = 0; i < corner.Size(); ++i)
        ASSERT_EQ(CountConnections(corner, i), 2) << "each slot counts as met: " << i;
    EXPECT_EQ(StubPartners(corner, 0, D::UpRight), 2);
    EXPECT_EQ(StubPartners(corner, 0, D::DownLeft), 0);
    EXPECT_EQ(StubPartners(corner, 0, D::Up), 0); // a stub the slot lacks
    EXPECT_EQ(Shapes(corner), (std::vector<Shape>{{{0, 1, 2}, false}}));

    // The same corner with one of the three gone is a closed line of two.
    const BoardState pair({Slot(0, 0, {D::UpRight}), Slot(1, 1, {D::DownLeft})});
    EXPECT_EQ(StubPartners(pair, 0, D::UpRight), 1);
    EXPECT_EQ(Shapes(pair), (std::vector<Shape>{{{0, 1}, false}})) << "one stub each: not met";
    const BoardState line({Slot(0, 0, {D::UpRight, D::Right}), Slot(1, 0, {D::Left, D::Up}),
                           Slot(1, 1, {D::DownLeft, D::Down})});
    EXPECT_EQ(Shapes(line), (std::vector<Shape>{{{0, 1, 2}, true}}));

    // Three lone diagonal stubs at one corner: each meets the other two, so every count is the two
    // a line end needs and no stub is left unmet, yet each stub meets two partners: not closed.
    const BoardState knot({Slot(0, 0, {D::UpRight}), Slot(1, 0, {D::UpLeft}), Slot(0, 1, {D::DownRight})});
    for (std::size_t i = 0; i < knot.Size(); ++i)
        ASSERT_EQ(CountConnections(knot, i), RequiredConnectCount(knot[i].Flags)) << i;
    EXPECT_EQ(StubPartners(knot, 0, D::UpRight), 2);
    EXPECT_EQ(Shapes(knot), (std::vector<Shape>{{{0, 1, 2}, false}}));
}

// The goal counts a closed shape only when its slots are a shape of the solved layout.
TEST(BoardQueries, TheGoalCountsOnlyTheSolvedLayoutsShapes) {
    // Solved: two loops side by side, slots 0-3 and 4-7.
    std::vector<SlotRecord> slots = LoopBoard();
    for (SlotRecord slot : LoopBoard()) {
        slot.X += 2;
        slots.push_back(slot);
    }
    const BoardState solved(slots);
    const std::vector<Shape> solvedShapes = Shapes(solved);
    ASSERT_EQ(solvedShapes, (std::vector<Shape>{{{0, 1, 2, 3}, true}, {{4, 5, 6, 7}, true}}));
    EXPECT_EQ(GoalShapes(solved, solvedShapes), solvedShapes);

    // The four middle corners turned into a loop of their own, the outer four facing away.
    std::vector<SlotRecord> middle = slots;
    middle[1].Flags = SlotFlags::Of({D::Up, D::Right});
    middle[3].Flags = SlotFlags::Of({D::Down, D::Right});
    middle[4].Flags = SlotFlags::Of({D::Up, D::Left});
    middle[6].Flags = SlotFlags::Of({D::Down, D::Left});
    middle[0].Flags = middle[2].Flags = SlotFlags::Of({D::Down, D::Left});
    middle[5].Flags = middle[7].Flags = SlotFlags::Of({D::Up, D::Right});
    const BoardState played(middle);
    ASSERT_EQ(ClosedShapes(played), (std::vector<Shape>{{{1, 3, 4, 6}, true}})) << "a loop is closed ...";
    for (const Shape& shape : GoalShapes(played, solvedShapes))
        EXPECT_FALSE(shape.Closed) << "... but is none of the solved layout's shapes";

    // One of the solved loops home, the other open: that one counts.
    std::vector<SlotRecord> half = slots;
    RotateSlot(half[5]);
    const std::vector<Shape> goal = GoalShapes(BoardState(half), solvedShapes);
    EXPECT_EQ(std::count_if(goal.begin(), goal.end(), [](const Shape& s) { return s.Closed; }), 1);
    EXPECT_TRUE(goal.front().Closed);
}

TEST(TurnedBoards, TurningAWholeBoardKeepsEveryCountAndTheVerdict) {
    auto turnedLoop = LoopBoard();
    RotateSlot(turnedLoop[3]);
    auto crowded = CrossBoard();
    crowded.push_back(Slot(0, 1, {D::DownRight}));
    std::mt19937 rng(7);
    std::vector<SlotRecord> noisy;
    for (int i = 0; i < 12; ++i)
        noisy.push_back(Slot(static_cast<int>(rng() % 5), static_cast<int>(rng() % 3), {}));
    for (SlotRecord& s : noisy)
        s.Flags = SlotFlags::FromBits(static_cast<std::uint8_t>(rng()));

    const std::vector<std::tuple<std::vector<SlotRecord>, int, int>> boards{
        {LoopBoard(), 2, 2}, {turnedLoop, 2, 2}, {CrossBoard(), 3, 3}, {crowded, 3, 3}, {noisy, 5, 3}};
    for (const auto& [slots, h, v] : boards) {
        const std::vector<int> counts = Counts(slots);
        BoardState original(slots);
        const ConnectResult verdict = ClearVerdict(original);
        for (int turns = -1; turns <= 4; ++turns) {
            SCOPED_TRACE(turns);
            TurnedBoard turned = TurnBoard(slots, h, v, turns);
            const bool odd = ((turns % 2) + 2) % 2 == 1;
            EXPECT_EQ(turned.horizontal, odd ? v : h);
            EXPECT_EQ(turned.vertical, odd ? h : v);
            for (const SlotRecord& s : turned.Slots) {
                EXPECT_GE(s.X, 0);
                EXPECT_LT(s.X, turned.horizontal);
                EXPECT_GE(s.Y, 0);
                EXPECT_LT(s.Y, turned.vertical);
            }
            EXPECT_EQ(Counts(turned.Slots), counts);
            BoardState turnedState(turned.Slots);
            EXPECT_EQ(ClearVerdict(turnedState), verdict);
        }
        EXPECT_EQ(TurnBoard(slots, h, v, 4).Slots, slots);
    }
}

TEST(TurnedBoards, AQuarterTurnMovesCellsClockwise) {
    // On a 3-wide, 2-high board the bottom-left cell goes to the top-left, carrying its stubs.
    const std::vector<SlotRecord> slots{Slot(0, 0, {D::Up, D::Right}), Slot(2, 1, {D::DownLeft})};
    // With width 3, a cell (x, y) goes to (y, 3 - 1 - x): (0, 0) becomes (0, 2), and (2, 1)
    // becomes (1, 0). The new board is 2 wide and 3 high.
    const TurnedBoard turned = TurnBoard(slots, 3, 2, 1);
    EXPECT_EQ(turned.Slots[0].Coordinates(), (GridPoint{0, 2}));
    EXPECT_EQ(turned.Slots[0].Flags, SlotFlags::Of({D::Right, D::Down}));
    EXPECT_EQ(turned.Slots[1].Coordinates(), (GridPoint{1, 0}));
    EXPECT_EQ(turned.Slots[1].Flags, SlotFlags::Of({D::UpLeft}));
}

// ---- layout -----------------------------------------------------------------------------------

TEST(BoardLayout, CellsAreCentredOnTheOrigin) {
    // A cell's place is its index less half of the side minus one: with four columns, 0 - 1.5 =
    // -1.5, and with three rows, 0 - 1 = -1. These halves are exact in a float, so plain equality
    // works.
    EXPECT_EQ(GetSlotPos(4, 3, 0, 0), (SlotPosition{-1.5f, -1.0f}));
    EXPECT_EQ(GetSlotPos(4, 3, 3, 2), (SlotPosition{1.5f, 1.0f}));
    EXPECT_EQ(GetSlotPos(1, 1, 0, 0), (SlotPosition{0.0f, 0.0f}));
    // A cell outside the board is not clamped: -1 - 0.5 = -1.5, one step left of the first column.
    EXPECT_EQ(GetSlotPos(2, 2, -1, 0), (SlotPosition{-1.5f, -0.5f}));
}

TEST(BoardLayout, CameraSizeByTheLargerSideAndTheScreensWidth) {
    // The larger side, the table's size, and the camera's size set on a screen of 9:16, 9:19.5
    // and 9:22: the table's plus half a unit, unless the board's width with half a tile each side
    // needs more (the larger side stands for the width, so a turned board fits as well).
    constexpr float k16 = 9.0f / 16, k195 = 9.0f / 19.5f, k22 = 9.0f / 22;
    const struct {
        int h, v;
        float size;
        float at16, at195, at22;
    } cases[] = {
        {1, 1, 5.0f, 5.5f, 5.5f, 5.5f},
        {4, 4, 5.0f, 5.5f, 5.5f, 6.1111f},
        {5, 3, 6.0f, 6.5f, 6.5f, 7.3333f},
        {3, 6, 7.0f, 7.5f, 7.5833f, 8.5556f},
        {7, 7, 8.25f, 8.75f, 8.75f, 9.7778f},
        {8, 8, 8.25f, 8.75f, 9.75f, 11.0f},
        {9, 9, 9.5f, 10.0f, 10.8333f, 12.2222f},
        {10, 10, 10.5f, 11.0f, 11.9167f, 13.4444f},
        {10, 4, 10.5f, 11.0f, 11.9167f, 13.4444f},
        {2, 12, 10.5f, 11.5556f, 14.0833f, 15.8889f},
    };
    for (const auto& c : cases) {
        const int n = std::max(c.h, c.v);
        const float chosen = CamSizeForSide(n);
        EXPECT_EQ(chosen, c.size) << c.h << "x" << c.v;
        EXPECT_EQ(FittedCameraSize(chosen), c.size + 0.5f) << c.h << "x" << c.v;
        EXPECT_NEAR(FittedCameraSize(chosen, n, k16), c.at16, 1e-4f) << c.h << "x" << c.v;
        EXPECT_NEAR(FittedCameraSize(chosen, n, k195), c.at195, 1e-4f) << c.h << "x" << c.v;
        EXPECT_NEAR(FittedCameraSize(chosen, n, k22), c.at22, 1e-4f) << c.h << "x" << c.v;
        // Without a screen the table's size stands.
        EXPECT_EQ(FittedCameraSize(chosen, n, 0), c.size + 0.5f) << c.h << "x" << c.v;
        // Up to 10 cells, the board never takes more of the height than an 8 x 8 one: 4 of 8.75.
        if (n <= 10) {
            EXPECT_LE(n / 2.0f / FittedCameraSize(chosen, n, k16), 4 / 8.75f + 1e-6f) << c.h << "x" << c.v;
        }
    }
}

TEST(BoardLayout, QuarterTurnsOfTheBoard) {
    // The angle keeps the full amount while the number of turns is brought into 0..3: 4 gives -360
    // degrees but 0 turns, and -1 gives 90 degrees but 3 turns. Clockwise is negative in degrees
    // and positive in turns.
    const std::vector<std::tuple<int, float, int>> cases{{0, 0.0f, 0},    {1, -90.0f, 1},  {2, -180.0f, 2},
                                                         {3, -270.0f, 3}, {4, -360.0f, 0}, {-1, 90.0f, 3}};
    for (auto [r, degrees, turns] : cases) {
        EXPECT_EQ(BoardTurnDegrees(r), degrees) << r;
        EXPECT_EQ(BoardQuarterTurns(r), turns) << r;
    }
}

} // namespace
