// A slot's eight line stubs as a plain record, named as the level documents name them, and the
// queries that classify the shape they form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/board/Direction.h"

namespace Brisvan {

struct SlotFlags {
    bool cu = false;  // Up
    bool cd = false;  // Down
    bool cl = false;  // Left
    bool cr = false;  // Right
    bool cul = false; // UpLeft
    bool cur = false; // UpRight
    bool cdl = false; // DownLeft
    bool cdr = false; // DownRight

    constexpr bool operator==(const SlotFlags&) const = default;

    // The flag of one direction; None has no flag (reads false, writes are ignored).
    constexpr bool Has(Direction d) const {
        switch (d) {
        case Direction::Up:
            return cu;
        case Direction::Down:
            return cd;
        case Direction::Left:
            return cl;
        case Direction::Right:
            return cr;
        case Direction::UpLeft:
            return cul;
        case Direction::UpRight:
            return cur;
        case Direction::DownLeft:
            return cdl;
        case Direction::DownRight:
            return cdr;
        case Direction::None:
            break;
        }
        return false;
    }
    constexpr void Set(Direction d, bool on) {
        switch (d) {
        case Direction::Up:
            cu = on;
            break;
        case Direction::Down:
            cd = on;
            break;
        case Direction::Left:
            cl = on;
            break;
        case Direction::Right:
            cr = on;
            break;
        case Direction::UpLeft:
            cul = on;
            break;
        case Direction::UpRight:
            cur = on;
            break;
        case Direction::DownLeft:
            cdl = on;
            break;
        case Direction::DownRight:
            cdr = on;
            break;
        case Direction::None:
            break;
        }
    }

    // One bit per stub in slot order (bit 0 Up ... bit 7 DownRight), so all 256 shapes can be walked.
    constexpr std::uint8_t Bits() const {
        std::uint8_t bits = 0;
        for (int i = 0; i < 8; ++i)
            if (Has(kStubDirections[static_cast<std::size_t>(i)])) bits |= static_cast<std::uint8_t>(1u << i);
        return bits;
    }
    static constexpr SlotFlags FromBits(std::uint8_t bits) {
        SlotFlags flags;
        for (int i = 0; i < 8; ++i)
            flags.Set(kStubDirections[static_cast<std::size_t>(i)], ((bits >> i) & 1u) != 0);
        return flags;
    }
    static constexpr SlotFlags Of(std::initializer_list<Direction> stubs) {
        SlotFlags flags;
        for (Direction d : stubs)
            flags.Set(d, true);
        return flags;
    }
};

// "Up+Left", or "none": for logs and test messages.
std::string Describe(const SlotFlags& flags);

// How many of Up, Down, Left, Right are set.
int RightPointCount(const SlotFlags& flags);
// How many of UpLeft, UpRight, DownLeft, DownRight are set.
int DiagonalPointCount(const SlotFlags& flags);
// All four straight stubs, or all four diagonal ones.
bool IsCross(const SlotFlags& flags);
// Exactly three of one group; each group is judged by itself.
bool IsHalfCross(const SlotFlags& flags);
// Exactly Left+Right or exactly Up+Down among the straight stubs, or either opposite diagonal
// pair whatever else is set: the shapes a shuffle turns exactly once.
bool IsStraightLine(const SlotFlags& flags);

} // namespace Brisvan
