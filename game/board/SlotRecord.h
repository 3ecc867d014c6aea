// One slot of a board as plain data: what the rules read and write. The slot component copies
// its fields into this record for a check and takes ConnectCount back; the level tools use it directly.
#pragma once

#include <cstdint>

#include "game/board/Direction.h"
#include "game/board/SlotFlags.h"

namespace Brisvan {

struct SlotRecord {
    std::int32_t X = -1;
    std::int32_t Y = -1;
    SlotType Type = SlotType::Default;
    bool IsStatic = false;
    SlotFlags Flags;
    // Stub meetings found by the last count; nothing but the count writes it.
    std::int32_t ConnectCount = 0;

    constexpr GridPoint Coordinates() const { return {X, Y}; }
    constexpr bool operator==(const SlotRecord&) const = default;
};

} // namespace Brisvan
