// Slot records written out by hand for tests of the board's rules and the level tools.
#pragma once

#include <initializer_list>

#include "game/board/SlotFlags.h"
#include "game/board/SlotRecord.h"

namespace testing_support {

// A slot at (x, y) with the given stubs; fixed slots never turn.
inline Brisvan::SlotRecord Slot(int x, int y, std::initializer_list<Brisvan::Direction> stubs, bool fixed = false,
                                Brisvan::SlotType type = Brisvan::SlotType::Default) {
    Brisvan::SlotRecord slot;
    slot.X = x, slot.Y = y, slot.Type = type, slot.IsStatic = fixed;
    slot.Flags = Brisvan::SlotFlags::Of(stubs);
    return slot;
}

} // namespace testing_support
