// The line picture chosen for every set of stubs, checked against the rules written out a second
// way, and the reduction of illegal stub sets to legal shapes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/board/LineSprites.h"

namespace {

using namespace Brisvan;
using D = Direction;

// The catalogue as the art is listed: field name and the stubs it draws, in field order.
struct Art {
    const char* name;
    // Tokens separated by spaces, as Parse reads them. Their order does not matter, and an empty
    // text means no stubs.
    const char* stubs;
};
// The position of an entry is the numeric value of its LineSprite, so a picture added or moved in
// the enum must be added or moved here too. The four diagonals together have no entry.
const std::vector<Art> kArt{
    {"noline", ""},
    {"horizontal", "L R"},
    {"vertical", "U D"},
    {"cross", "U D L R"},
    {"up_left", "U L"},
    {"up_right", "U R"},
    {"down_left", "D L"},
    {"down_right", "D R"},
    {"horizontal_up", "L R U"},
    {"horizontal_down", "L R D"},
    {"vertical_left", "U D L"},
    {"vertical_right", "U D R"},
    {"upleft_upright", "UL UR"},
    {"upleft_downleft", "UL DL"},
    {"upleft_downright", "UL DR"},
    {"upright_downleft", "UR DL"},
    {"upright_downright", "UR DR"},
    {"downleft_downright", "DL DR"},
    {"up_upleft", "U UL"},
    {"up_upright", "U UR"},
    {"up_downleft", "U DL"},
    {"up_downright", "U DR"},
    {"down_upleft", "D UL"},
    {"down_upright", "D UR"},
    {"down_downleft", "D DL"},
    {"down_downright", "D DR"},
    {"left_upleft", "L UL"},
    {"left_upright", "L UR"},
    {"left_downleft", "L DL"},
    {"left_downright", "L DR"},
    {"right_upleft", "R UL"},
    {"right_upright", "R UR"},
    {"right_downleft", "R DL"},
    {"right_downright", "R DR"},
    {"d_horizontal_up", "UL UR DL"},
    {"d_horizontal_down", "UR DL DR"},
    {"d_vertical_left", "UL DL DR"},
    {"d_vertical_right", "UL UR DR"},
};

// An unknown token marks the test as failed but reading goes on, so a typing slip in the catalogue
// is reported instead of silently giving a smaller stub set.
SlotFlags Parse(const std::string& stubs) {
    SlotFlags f;
    std::istringstream in(stubs);
    for (std::string token; in >> token;) {
        if (token == "U")
            f.cu = true;
        else if (token == "D")
            f.cd = true;
        else if (token == "L")
            f.cl = true;
        else if (token == "R")
            f.cr = true;
        else if (token == "UL")
            f.cul = true;
        else if (token == "UR")
            f.cur = true;
        else if (token == "DL")
            f.cdl = true;
        else if (token == "DR")
            f.cdr = true;
        else
            ADD_FAILURE() << "bad token " << token;
    }
    return f;
}

// The name of the one picture that draws exactly these stubs.
std::string ArtDrawing(const SlotFlags& stubs) {
    // The search runs through the whole catalogue instead of stopping at the first match, so that
    // two entries with the same stubs are noticed.
    std::string found;
    for (const Art& art : kArt)
        if (Parse(art.stubs) == stubs) {
            EXPECT_TRUE(found.empty()) << "two pictures draw " << Describe(stubs);
            found = art.name;
        }
    EXPECT_FALSE(found.empty()) << "no picture draws " << Describe(stubs);
    // Empty if nothing matched. That equals the "keeps its picture" answer of ExpectedPicture, but
    // the failure has already been recorded by then.
    return found;
}

// The values are given by position: up, down, left, right, then the diagonals up-left, up-right,
// down-left, down-right. Diagonals relies on the same field order.
SlotFlags Straights(SlotFlags f) {
    return {f.cu, f.cd, f.cl, f.cr, false, false, false, false};
}
SlotFlags Diagonals(SlotFlags f) {
    return {false, false, false, false, f.cul, f.cur, f.cdl, f.cdr};
}
// Each bool counts as 0 or 1 in the sum, giving 0 to 8.
int Popcount(const SlotFlags& f) {
    return f.cu + f.cd + f.cl + f.cr + f.cul + f.cur + f.cdl + f.cdr;
}

// The picture rules stated by what gets drawn: "" means the slot keeps its picture.
std::string ExpectedPicture(const SlotFlags& f) {
    const SlotFlags straight = Straights(f), diagonal = Diagonals(f);
    // The order of the cases below matters. Up, down and up-left have s = 2 and d = 1, so the
    // first case answers "vertical" before the diagonal is looked at.
    const int s = Popcount(straight), d = Popcount(diagonal);
    // Two or more straight stubs: only those are drawn.
    if (s >= 2) return ArtDrawing(straight);
    // An opposite diagonal pair: the diagonals alone are drawn, and all four fall back to one junction.
    if ((f.cul && f.cdr) || (f.cur && f.cdl)) return d == 4 ? "d_vertical_right" : ArtDrawing(diagonal);
    // One straight stub with diagonals: the straight one and the first diagonal one in slot order.
    if (s == 1 && d >= 1) {
        // Left with up-right and down-right has s = 1 and d = 2 but no opposite pair. Up-left is
        // missing, so up-right is taken, and the result is "left_upright".
        SlotFlags drawn = straight;
        if (f.cul)
            drawn.cul = true;
        else if (f.cur)
            drawn.cur = true;
        else if (f.cdl)
            drawn.cdl = true;
        else
            drawn.cdr = true;
        return ArtDrawing(drawn);
    }
    // Only neighbouring diagonals get here. Opposite pairs were answered above, and so were three
    // or four diagonals, since these must contain an opposite pair.
    if (s == 0 && d == 2) return ArtDrawing(diagonal);
    if (s == 0 && d == 1) return "";
    // What remains is no stub at all or one straight stub alone.
    return "noline";
}

// Turns the absent choice into the empty text, so it can be compared directly with
// ExpectedPicture.
std::string Chosen(const SlotFlags& f) {
    const auto sprite = ChooseLineSprite(f);
    return sprite ? std::string(ToName(*sprite)) : std::string();
}

TEST(LineSprites, CatalogueOrderNamesAndStubs) {
    // Fatal on a mismatch, because the loop indexes kArt up to kLineSpriteCount.
    ASSERT_EQ(kArt.size(), static_cast<std::size_t>(kLineSpriteCount));
    for (int i = 0; i < kLineSpriteCount; ++i) {
        const auto sprite = static_cast<LineSprite>(i);
        EXPECT_EQ(ToName(sprite), kArt[static_cast<std::size_t>(i)].name) << i;
        EXPECT_EQ(LineSpriteStubs(sprite), Parse(kArt[static_cast<std::size_t>(i)].stubs)) << i;
        EXPECT_EQ(kLineSprites[static_cast<std::size_t>(i)].sprite, sprite) << i;
    }
    // The valid values run from 0 to 37. One past the end and one before the start must give the
    // fallback name and no stubs rather than read outside the table.
    EXPECT_EQ(ToName(static_cast<LineSprite>(38)), "Unknown");
    EXPECT_EQ(LineSpriteStubs(static_cast<LineSprite>(-1)), SlotFlags{});
}

TEST(LineSprites, EveryFlagCombinationFollowsTheRules) {
    // Eight stubs give 256 sets. The counter is an int because an 8-bit one would wrap to 0 and
    // never end the loop.
    for (int bits = 0; bits < 256; ++bits) {
        const SlotFlags f = SlotFlags::FromBits(static_cast<std::uint8_t>(bits));
        const std::string expected = ExpectedPicture(f);
        EXPECT_EQ(Chosen(f), expected) << Describe(f);
    }
}

TEST(LineSprites, LegalShapesShowExactlyTheirStubs) {
    int legal = 0;
    for (int bits = 0; bits < 256; ++bits) {
        const SlotFlags f = SlotFlags::FromBits(static_cast<std::uint8_t>(bits));
        if (!IsLegalLine(f)) continue;
        ++legal;
        const auto sprite = ChooseLineSprite(f);
        // Fatal, since the sprite is dereferenced just below. A legal shape must therefore never
        // get the "keep the picture" answer.
        ASSERT_TRUE(sprite.has_value()) << Describe(f);
        // The diagonal cross has no picture of its own and shows three of its stubs.
        if (f == SlotFlags{false, false, false, false, true, true, true, true})
            EXPECT_EQ(*sprite, LineSprite::d_vertical_right);
        else
            EXPECT_EQ(LineSpriteStubs(*sprite), f) << Describe(f);
    }
    // none; 11 straight; 11 diagonal; 16 one-and-one.
    EXPECT_EQ(legal, 1 + 11 + 11 + 16);
}

TEST(LineSprites, KnownCases) {
    // These answers are written by hand and do not pass through ExpectedPicture, so a mistake
    // shared by it and ChooseLineSprite can still show up here.
    const std::vector<std::pair<SlotFlags, std::string>> cases{
        {SlotFlags::Of({D::Up, D::Down, D::UpLeft}), "vertical"},
        {SlotFlags::Of({D::Down, D::UpLeft, D::DownRight}), "upleft_downright"},
        {SlotFlags::Of({D::Left, D::UpRight, D::DownRight}), "left_upright"},
        {SlotFlags::Of({D::UpLeft}), ""},
        {SlotFlags::Of({D::Up}), "noline"},
        {SlotFlags{}, "noline"},
        {SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}), "d_vertical_right"},
        {SlotFlags::Of({D::UpLeft, D::UpRight, D::DownLeft}), "d_horizontal_up"},
        {SlotFlags::Of({D::Right, D::DownLeft, D::DownRight}), "right_downleft"},
    };
    for (const auto& [flags, name] : cases)
        EXPECT_EQ(Chosen(flags), name) << Describe(flags);
}

// ---- FixIllegalLine ---------------------------------------------------------------------------

TEST(FixIllegalLine, KnownCases) {
    // Each pair is the set before and after. A stub alone is no line and is removed. A single
    // straight stub beside two diagonals goes and the diagonals stay, while two or more straight
    // stubs drive out all diagonals.
    const std::vector<std::pair<SlotFlags, SlotFlags>> cases{
        {SlotFlags::Of({D::Up, D::Down, D::UpLeft}), SlotFlags::Of({D::Up, D::Down})},
        {SlotFlags::Of({D::Left, D::UpLeft, D::DownRight}), SlotFlags::Of({D::UpLeft, D::DownRight})},
        {SlotFlags::Of({D::Right, D::UpRight}), SlotFlags::Of({D::Right, D::UpRight})},
        {SlotFlags::Of({D::DownLeft}), SlotFlags{}},
        {SlotFlags::Of({D::Up}), SlotFlags{}},
        // Both groups crowded: the straight stubs win and the diagonal ones go.
        {SlotFlags::Of({D::Up, D::Down, D::UpLeft, D::DownRight}), SlotFlags::Of({D::Up, D::Down})},
        {SlotFlags::Of({D::Up, D::Down, D::Left, D::Right, D::UpLeft, D::UpRight, D::DownLeft, D::DownRight}),
         SlotFlags::Of({D::Up, D::Down, D::Left, D::Right})},
        {SlotFlags::Of({D::Up, D::DownLeft, D::DownRight}), SlotFlags::Of({D::DownLeft, D::DownRight})},
        {SlotFlags::Of({D::Up, D::Left, D::Right}), SlotFlags::Of({D::Up, D::Left, D::Right})},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(FixIllegalLine(before), after) << Describe(before);
}

TEST(FixIllegalLine, AlwaysLeavesALegalSubsetAndKeepsLegalShapes) {
    for (int bits = 0; bits < 256; ++bits) {
        const SlotFlags f = SlotFlags::FromBits(static_cast<std::uint8_t>(bits));
        const SlotFlags fixed = FixIllegalLine(f);
        const int s = Popcount(Straights(fixed)), d = Popcount(Diagonals(fixed));
        // Legality is spelled out from the two counts instead of asking IsLegalLine, which is
        // itself checked against the same formula further down. One straight stub with one
        // diagonal is the only legal mix.
        const bool legal =
            (s == 0 && d == 0) || (s >= 2 && d == 0) || (s == 0 && d >= 2) || (s == 1 && d == 1);
        EXPECT_TRUE(legal) << Describe(f) << " -> " << Describe(fixed);
        // Any bit set in the result but not in the input would survive this mask, so zero means
        // stubs were only taken away.
        EXPECT_EQ(fixed.Bits() & ~f.Bits(), 0) << "added a stub to " << Describe(f);
        // Fixing twice must equal fixing once, so the repair can be run again on a board already
        // repaired.
        EXPECT_EQ(FixIllegalLine(fixed), fixed);
        const int s0 = Popcount(Straights(f)), d0 = Popcount(Diagonals(f));
        const bool wasLegal =
            (s0 == 0 && d0 == 0) || (s0 >= 2 && d0 == 0) || (s0 == 0 && d0 >= 2) || (s0 == 1 && d0 == 1);
        EXPECT_EQ(IsLegalLine(f), wasLegal) << Describe(f);
        // A legal shape must come back unchanged. Without this, a fix that cleared every stub
        // would pass the checks above.
        if (wasLegal) {
            EXPECT_EQ(fixed, f) << Describe(f);
        }
    }
}

TEST(FixIllegalLine, WholeBoardInListOrder) {
    // One slot loses its only stub, one loses just its diagonal, and the last is legal already, so
    // each outcome appears once.
    std::vector<SlotRecord> slots(3);
    slots[0].Flags = SlotFlags::Of({D::Up});
    slots[1].Flags = SlotFlags::Of({D::Left, D::Right, D::DownLeft});
    slots[2].Flags = SlotFlags::Of({D::Up, D::UpLeft});
    // A value set by hand, to show that the repair of the list leaves a slot's position alone.
    slots[2].X = 4;
    // This overload changes the records in place, so the checks read the same vector.
    FixIllegalLine(slots);
    EXPECT_EQ(slots[0].Flags, SlotFlags{});
    EXPECT_EQ(slots[1].Flags, SlotFlags::Of({D::Left, D::Right}));
    EXPECT_EQ(slots[2].Flags, SlotFlags::Of({D::Up, D::UpLeft}));
    EXPECT_EQ(slots[2].X, 4);
}

} // namespace
