/*
 * Maps a slot's eight stub flags to one picture, and reduces a set of stubs to a legal shape. The
 * choice counts straight and diagonal stubs, then tests the richer sets before the poorer ones and
 * hands the simpler cases to the helpers. The choice also accepts illegal sets and then leaves
 * some stubs undrawn; the reduction is separate and is not called by it.
 */
#include "game/board/LineSprites.h"

namespace Brisvan {

namespace {

// Two or more straight stubs pick by the straight set alone.
std::optional<LineSprite> ByStraightSet(const SlotFlags& f) {
    // Larger sets must be tested first: Up, Down and Left together would also pass the test for Up
    // and Down and lose the left stub. The empty result is for fewer than two straight stubs,
    // which the caller rules out.
    const bool u = f.cu, d = f.cd, l = f.cl, r = f.cr;
    if (u && d && l && r) return LineSprite::cross;
    if (u && d && l) return LineSprite::vertical_left;
    if (u && d && r) return LineSprite::vertical_right;
    if (u && l && r) return LineSprite::horizontal_up;
    if (d && l && r) return LineSprite::horizontal_down;
    if (u && d) return LineSprite::vertical;
    if (l && r) return LineSprite::horizontal;
    if (u && l) return LineSprite::up_left;
    if (u && r) return LineSprite::up_right;
    if (d && l) return LineSprite::down_left;
    if (d && r) return LineSprite::down_right;
    return std::nullopt;
}

// One straight stub shows with the first diagonal one in the order UpLeft, UpRight, DownLeft,
// DownRight; a second diagonal stub is not drawn.
LineSprite StraightWithDiagonal(const SlotFlags& f) {
    // The caller has made sure that exactly one straight stub is set, so the loop simply finds its
    // slot.
    int straight = 0;
    for (int i = 0; i < 4; ++i)
        if (f.Has(kStraightDirections[static_cast<std::size_t>(i)])) straight = i;
    // Counting down lets the lowest set slot overwrite the others, which gives the first diagonal
    // in order. Right with DownLeft gives 18 + 3 * 4 + 2 = 32, right_downleft.
    int diagonal = 0;
    for (int i = 3; i >= 0; --i)
        if (f.Has(kDiagonalDirections[static_cast<std::size_t>(i)])) diagonal = i;
    // up_upleft … right_downright run straight-major, diagonal-minor, both in slot order.
    return static_cast<LineSprite>(static_cast<int>(LineSprite::up_upleft) + straight * 4 + diagonal);
}

// Two diagonal stubs side by side.
LineSprite DiagonalPair(const SlotFlags& f) {
    // Opposite pairs were handled by the caller, so after three tests the one pair left is
    // DownLeft with DownRight.
    if (f.cul && f.cur) return LineSprite::upleft_upright;
    if (f.cul && f.cdl) return LineSprite::upleft_downleft;
    if (f.cur && f.cdr) return LineSprite::upright_downright;
    return LineSprite::downleft_downright;
}

} // namespace

std::string_view ToName(LineSprite sprite) {
    const auto i = static_cast<std::int32_t>(sprite);
    return i >= 0 && i < kLineSpriteCount ? kLineSprites[static_cast<std::size_t>(i)].name : "Unknown";
}

SlotFlags LineSpriteStubs(LineSprite sprite) {
    const auto i = static_cast<std::int32_t>(sprite);
    return i >= 0 && i < kLineSpriteCount ? kLineSprites[static_cast<std::size_t>(i)].stubs : SlotFlags{};
}

std::optional<LineSprite> ChooseLineSprite(const SlotFlags& f) {
    const int straight = RightPointCount(f);
    const int diagonal = DiagonalPointCount(f);

    if (straight >= 2) return ByStraightSet(f);
    // Opposite diagonals are tested before the mixed case, so a single straight stub beside them
    // is not drawn.
    if (f.cul && f.cdr) {
        if (f.cur) return LineSprite::d_vertical_right; // also the diagonal cross, which has no picture
        if (f.cdl) return LineSprite::d_vertical_left;
        return LineSprite::upleft_downright;
    }
    if (f.cur && f.cdl) {
        if (f.cul) return LineSprite::d_horizontal_up;
        if (f.cdr) return LineSprite::d_horizontal_down;
        return LineSprite::upright_downleft;
    }
    if (straight == 1 && diagonal >= 1) return StraightWithDiagonal(f);
    if (straight == 0 && diagonal == 2) return DiagonalPair(f);
    if (straight == 0 && diagonal == 1) return std::nullopt;
    // Reached with no stub at all, or with one straight stub and no diagonal one.
    return LineSprite::noline;
}

bool IsLegalLine(const SlotFlags& flags) {
    // Legal means that the reduction changes nothing, so both functions keep to one rule.
    return FixIllegalLine(flags) == flags;
}

SlotFlags FixIllegalLine(const SlotFlags& flags) {
    SlotFlags fixed = flags;
    int s = RightPointCount(flags);
    int d = DiagonalPointCount(flags);
    // Resetting d keeps the next test from clearing the straight stubs too. Up, Right and UpLeft,
    // UpRight start as s = 2, d = 2 and end as Up, Right.
    if (s > 1 && d > 0) {
        fixed.cul = fixed.cur = fixed.cdl = fixed.cdr = false;
        d = 0;
    }
    if (s > 0 && d > 1) {
        fixed.cu = fixed.cd = fixed.cl = fixed.cr = false;
        s = 0;
    }
    // A lone stub cannot close a shape.
    if (s + d == 1) fixed = SlotFlags{};
    return fixed;
}

void FixIllegalLine(std::span<SlotRecord> slots) {
    for (SlotRecord& slot : slots)
        slot.Flags = FixIllegalLine(slot.Flags);
}

} // namespace Brisvan
