/*
 * Answers shape questions through the board's own sprite choice, meeting table and rotation,
 * keeping no shape data here.
 */
#include "game/puzzles/Shapes.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "game/board/BoardRules.h"
#include "game/board/LineSprites.h"
#include "game/board/Rotation.h"

namespace Brisvan {

bool HasOwnSprite(const SlotFlags& flags) {
    if (flags == SlotFlags{}) return false;
    const auto sprite = ChooseLineSprite(flags);
    // With no sprite the test ends before the dereference.
    return sprite && LineSpriteStubs(*sprite) == flags;
}

std::vector<SlotFlags> SpriteShapes() {
    std::vector<SlotFlags> shapes;
    for (const LineSpriteEntry& entry : kLineSprites)
        if (HasOwnSprite(entry.stubs)) shapes.push_back(entry.stubs);
    return shapes;
}

int MaxConnections(const SlotFlags& flags) {
    int rows = 0;
    for (const Meeting& m : kMeetings)
        if (flags.Has(m.stub)) ++rows;
    return rows;
}

int DistinctTurns(const SlotFlags& flags) {
    // Must come before the half-turn test, which a cross also passes; the solvers build their
    // starting ways from this number, 2 giving mask 0b11.
    if (RotateFlags(flags, 1) == flags) return 1;
    if (RotateFlags(flags, 2) == flags) return 2;
    return 4;
}

} // namespace Brisvan
