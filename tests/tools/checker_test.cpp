// The pack checker finds every fault kind in a small fixture pack made here from generated
// boards, each board spoilt in one way, and finds documents the way the game's loader does.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "engine/services/Json.h"
#include "game/board/Rotation.h"
#include "game/puzzles/Generator.h"
#include "game/puzzles/Shapes.h"
#include "game/puzzles/Solver.h"
#include "tests/support/TempFolder.h"
#include "tools/lib/Checker.h"
#include "tools/lib/Documents.h"

namespace {

using namespace Brisvan;
using namespace Brisvan::Tools;
using D = Direction;
using Kinds = std::set<FaultKind>;

// Generates one 4 by 4 board, derives a table of spoilt copies from it, writes them all into a
// single pack and compares what CheckPack reports with what each row names. The row's name ties
// the steps together: it is the catalogue entry, the stem of the file under Classic and the key
// the faults are gathered under. As the rows share one pack, boards can also count as repeats of
// each other, which the comparison allows for. A second test covers how documents are looked up
// and catalogues that cannot be used.
BData GoodBoard() {
    GenerateOptions options;
    options.width = options.height = 4;
    options.mix = StubMix::Mixed;
    options.junctions = true;
    options.seed = 5;
    options.centred = true;
    return Generate(options).value();
}

// The first tile a tap can turn that shows a different shape when turned.
std::size_t TurningSlot(const BData& board) {
    // Four distinct turns mean that no step of turning gives the same shape again, so a single
    // RotateSlot is sure to change this slot.
    for (std::size_t i = 0; i < board.sl.size(); ++i)
        if (!board.sl[i].s && DistinctTurns(ToSlotRecord(board.sl[i]).Flags) == 4) return i;
    // Slot 0 is the answer when no tile qualifies; the rows that use the result count on
    // GoodBoard's fixed seed giving a tile that does.
    return 0;
}

// Takes the board by value, so `spoil` edits a copy and the same good board can serve every row.
BData With(BData board, const std::function<void(BData&)>& spoil) {
    spoil(board);
    return board;
}

// Replaces all eight stubs, so an empty `f` leaves the slot bare; its place, type and fixed mark
// stay as they were.
void SetFlags(SData& slot, const SlotFlags& f) {
    slot.cu = f.cu, slot.cd = f.cd, slot.cl = f.cl, slot.cr = f.cr;
    slot.cul = f.cul, slot.cur = f.cur, slot.cdl = f.cdl, slot.cdr = f.cdr;
}

// One row of the pack. The names must differ, since the faults are gathered by name.
struct Case {
    std::string p;                   // the catalogue entry
    std::optional<std::string> text; // the board document; none: no file
    Kinds expected;
    bool only; // no other kind may be reported for it
};

// Keeps `turning` as an index rather than a reference, so it points at the same tile in each copy
// made by With.
std::vector<Case> Cases() {
    const BData good = GoodBoard();
    const std::size_t turning = TurningSlot(good);
    auto doc = [](const BData& b) { return std::optional<std::string>(FormatBoard(b)); };
    // Three diagonal stubs at one corner: cleared, and the lower right tile may face two ways.
    BData ambiguous;
    // The three tiles meet at the middle of the 2 by 2 grid, where each meets the two others. The
    // tile at (1, 0) keeps its UpLeft stub there both with UpRight beside it and, once turned,
    // with DownLeft.
    ambiguous.h = ambiguous.v = 2;
    for (auto [x, y, stubs] : {std::tuple{0, 0, SlotFlags::Of({D::UpLeft, D::UpRight})},
                               std::tuple{1, 0, SlotFlags::Of({D::UpLeft, D::UpRight})},
                               std::tuple{0, 1, SlotFlags::Of({D::UpLeft, D::DownRight})}}) {
        SlotRecord slot;
        slot.X = x, slot.Y = y, slot.Flags = stubs;
        ambiguous.sl.push_back(ToSlotData(slot));
    }
    // Edits that move the grid but not the tiles have side effects. The good board is 4 wide, so x
    // = h = 4 is the first column outside it; growing both sides to 5 leaves the tiles off centre;
    // and h = 11 is both too large and off centre. Rows marked false change a tile's stubs or
    // place, which may upset its neighbours too, so further kinds are accepted there.
    return {
        {"good", doc(good), {}, true},
        {"absent", std::nullopt, {FaultKind::MissingBoard}, true},
        {"broken", R"({"h":4,"v":)", {FaultKind::BadDocument}, true},
        {"wrongtype", R"({"h":"4","v":4,"sl":[]})", {FaultKind::BadDocument}, true},
        {"offgrid", doc(With(good, [](BData& b) { b.sl[0].x = b.h; })), {FaultKind::OffGrid}, false},
        {"repeated",
         doc(With(good, [](BData& b) { b.sl.push_back(b.sl[1]); })),
         {FaultKind::RepeatedCell},
         false},
        {"unknowntype", doc(With(good, [](BData& b) { b.sl[0].t = 7; })), {FaultKind::UnknownType}, true},
        {"emptyslot",
         doc(With(good, [](BData& b) { SetFlags(b.sl[0], {}); })),
         {FaultKind::EmptySlot},
         false},
        {"lonestub",
         doc(With(good, [](BData& b) { SetFlags(b.sl[0], SlotFlags::Of({D::Up})); })),
         {FaultKind::CannotBeMet, FaultKind::NoOwnSprite},
         false},
        {"diagonalcross",
         doc(With(good,
                  [](BData& b) {
                      SetFlags(b.sl[0], SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}));
                  })),
         {FaultKind::NoOwnSprite},
         false},
        {"illegal",
         doc(With(good,
                  [](BData& b) {
                      SetFlags(b.sl[0], SlotFlags::Of({D::Up, D::Down, D::UpLeft}));
                  })),
         {FaultKind::NoOwnSprite},
         false},
        {"turned",
         doc(With(good,
                  [&](BData& b) {
                      // RotateSlot works on the record form, hence the conversion there and back.
                      // Only the facing changes, so the puzzle keeps its single answer and
                      // NotCleared is the one kind expected.
                      SlotRecord slot = ToSlotRecord(b.sl[turning]);
                      RotateSlot(slot);
                      b.sl[turning] = ToSlotData(slot);
                  })),
         {FaultKind::NotCleared},
         true},
        {"turningobstacle",
         doc(With(good, [&](BData& b) { b.sl[turning].t = 4; })),
         {FaultKind::TurningObstacle},
         true},
        {"ambiguous", doc(ambiguous), {FaultKind::NotUnique, FaultKind::TooSmall}, true},
        {"repeat", doc(good), {FaultKind::RepeatedLevel}, true},
        {"offcentre", doc(With(good, [](BData& b) { ++b.h, ++b.v; })), {FaultKind::OffCentre}, true},
        {"nothingtotap",
         doc(With(good,
                  [](BData& b) {
                      // With every tile fixed the picture is still solved, but no tap could turn
                      // anything.
                      for (SData& slot : b.sl)
                          slot.s = true;
                  })),
         {FaultKind::NothingToTap},
         true},
        {"wrongs", doc(With(good, [](BData& b) { b.s += 1; })), {FaultKind::WrongShapeCount}, true},
        {"toolarge",
         doc(With(good, [](BData& b) { b.h = 11; })),
         {FaultKind::TooLarge, FaultKind::OffCentre},
         true},
        // Coordinates at the ends of int are compared, moved and named without overflow.
        {"farslot",
         doc(With(good, [](BData& b) { b.sl[0].y = std::numeric_limits<int>::min(); })),
         {FaultKind::OffGrid},
         false},
        // What the game's reader refuses, the check refuses the same way.
        {"beyondside",
         doc(With(good, [](BData& b) { b.v = kMaxBoardSide + 1; })),
         {FaultKind::BadDocument},
         true},
        {"oversized",
         FormatBoard(good) + std::string(kMaxBoardDocumentBytes, ' '),
         {FaultKind::BadDocument},
         true},
    };
}

TEST(Checker, FindsEveryFaultKindInAFixturePack) {
    testing_support::TempFolder pack;
    std::vector<LData> entries;
    const std::vector<Case> cases = Cases();
    for (const Case& c : cases) {
        entries.push_back({0, c.p, 0});
        // A row without text still has its catalogue entry, which is how a missing board file
        // comes about.
        if (c.text) pack.Write("Classic/" + c.p + ".json", *c.text);
    }
    entries.push_back({0, "", 0});        // names no board
    entries.push_back({0, "../good", 0}); // would leave the pack
    // Written last so that it also lists the two entries with unusable names.
    pack.Write("classicinfo.json", FormatCatalogue(entries));

    std::vector<std::pair<int, int>> progress;
    const PackCheck check =
        CheckPack(pack.Path(), [&](int done, int total) { progress.emplace_back(done, total); });
    // Entries whose board is missing or unreadable count as well, and progress is reported once
    // for each entry.
    EXPECT_EQ(check.boards, static_cast<int>(entries.size()));
    ASSERT_EQ(progress.size(), entries.size());
    EXPECT_EQ(progress.back(), std::make_pair(check.boards, check.boards));

    std::map<std::string, Kinds> found;
    for (const Fault& fault : check.faults) {
        const std::filesystem::path file(fault.file);
        // An entry with an unusable name has no file of its own, so its fault names the catalogue
        // and is told apart by its reason. For the others, Classic/offgrid.json gives the key
        // "offgrid".
        const std::string key = file.filename() == "classicinfo.json" ? fault.reason : file.stem().string();
        found[key].insert(fault.kind);
        EXPECT_EQ(fault.Line().find('\n'), std::string::npos);
    }
    for (const Case& c : cases) {
        // Indexing makes an empty set for a name with no fault, which is just what the good board
        // should have.
        const Kinds& kinds = found[c.p];
        for (FaultKind kind : c.expected)
            EXPECT_TRUE(kinds.count(kind)) << c.p << " should report " << ToName(kind);
        if (c.only) {
            // Most spoilt boards are the good one's layout again: a repeat where none is asked about.
            Kinds others = kinds;
            if (!c.expected.contains(FaultKind::RepeatedLevel)) others.erase(FaultKind::RepeatedLevel);
            // The expected kinds were looked for above, so equal sizes mean equal sets:
            // "ambiguous" expects two kinds, and a third would make this 3 against 2.
            EXPECT_EQ(others.size(), c.expected.size()) << c.p << " reports other kinds too";
        }
    }
    int catalogueFaults = 0;
    // Adds one for each key that starts with "level " and holds MissingBoard and nothing else.
    for (const auto& [key, kinds] : found)
        catalogueFaults += key.rfind("level ", 0) == 0 && kinds == Kinds{FaultKind::MissingBoard};
    EXPECT_EQ(catalogueFaults, 2); // the empty name and the one leaving the pack
}

TEST(Checker, FindsDocumentsAsTheLoaderDoesAndReportsABadCatalogue) {
    {
        // The loader tries the name itself before name.json.
        testing_support::TempFolder pack;
        pack.Write("classicinfo", FormatCatalogue({{1, "1", 0}}));
        pack.Write("Classic/1", FormatBoard(GoodBoard()));
        const PackCheck check = CheckPack(pack.Path());
        EXPECT_EQ(check.boards, 1);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(check.faults.empty()) << check.faults.front().Line();
    }
    // No file and an empty list both count as a missing catalogue; a list or name of the wrong
    // type is a bad document.
    const std::pair<std::optional<std::string>, FaultKind> catalogues[] = {
        {std::nullopt, FaultKind::MissingCatalogue},
        {R"({"items":[]})", FaultKind::MissingCatalogue},
        {R"({"items":5})", FaultKind::BadDocument},
        {R"({"items":[{"p":3}]})", FaultKind::BadDocument},
    };
    for (const auto& [text, kind] : catalogues) {
        testing_support::TempFolder pack;
        if (text) pack.Write("classicinfo.json", *text);
        const PackCheck check = CheckPack(pack.Path());
        // Must stop the test on a wrong count, because the lines below read the first fault.
        ASSERT_EQ(check.faults.size(), 1u) << text.value_or("(none)");
        EXPECT_EQ(check.faults[0].kind, kind) << check.faults[0].Line();
        EXPECT_NE(check.faults[0].file.find("classicinfo"), std::string::npos);
    }
}

} // namespace
