/*
 * Names a slot's shape and classifies it by looking at its straight and diagonal stubs as two
 * separate groups.
 */
#include "game/board/SlotFlags.h"

namespace Brisvan {

std::string Describe(const SlotFlags& flags) {
    std::string text;
    for (Direction d : kStubDirections) {
        if (!flags.Has(d)) continue;
        if (!text.empty()) text += '+';
        text += ToName(d);
    }
    return text.empty() ? "none" : text;
}

int RightPointCount(const SlotFlags& f) {
    return int{f.cu} + int{f.cd} + int{f.cl} + int{f.cr};
}

int DiagonalPointCount(const SlotFlags& f) {
    return int{f.cul} + int{f.cur} + int{f.cdl} + int{f.cdr};
}

bool IsCross(const SlotFlags& f) {
    return RightPointCount(f) == 4 || DiagonalPointCount(f) == 4;
}

bool IsHalfCross(const SlotFlags& f) {
    return RightPointCount(f) == 3 || DiagonalPointCount(f) == 3;
}

bool IsStraightLine(const SlotFlags& f) {
    const bool horizontal = f.cl && f.cr && !f.cu && !f.cd;
    const bool vertical = f.cu && f.cd && !f.cl && !f.cr;
    // The diagonal pairs ignore the other stubs: Up+Left+Right fails both straight tests, yet with
    // UpLeft+DownRight added the shape counts as a straight line.
    return horizontal || vertical || (f.cul && f.cdr) || (f.cur && f.cdl);
}

} // namespace Brisvan
