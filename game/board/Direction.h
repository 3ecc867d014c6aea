// The eight neighbour directions of a slot and the kinds of slot, with their stored values and
// one name table each (logs, the driver's output, the level tools).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Brisvan {

// Values are stored in level data and saved state: never renumber.
enum class Direction : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8,
};

enum class SlotType : std::int32_t {
    None = 0,
    Begin = 1,
    End = 2,
    Default = 3,
    Obstacle = 4,
};

struct DirectionNameEntry {
    Direction value;
    std::string_view name;
};
struct SlotTypeNameEntry {
    SlotType value;
    std::string_view name;
};

inline constexpr std::array<DirectionNameEntry, 9> kDirectionNames{{
    {Direction::None, "None"},
    {Direction::Left, "Left"},
    {Direction::Right, "Right"},
    {Direction::Up, "Up"},
    {Direction::Down, "Down"},
    {Direction::UpLeft, "UpLeft"},
    {Direction::UpRight, "UpRight"},
    {Direction::DownLeft, "DownLeft"},
    {Direction::DownRight, "DownRight"},
}};

inline constexpr std::array<SlotTypeNameEntry, 5> kSlotTypeNames{{
    {SlotType::None, "None"},
    {SlotType::Begin, "Begin"},
    {SlotType::End, "End"},
    {SlotType::Default, "Default"},
    {SlotType::Obstacle, "Obstacle"},
}};

// Level data may hold values outside the enum; those print as "Unknown" rather than fail.
constexpr std::string_view ToName(Direction d) {
    for (const auto& entry : kDirectionNames)
        if (entry.value == d) return entry.name;
    return "Unknown";
}
constexpr std::string_view ToName(SlotType t) {
    for (const auto& entry : kSlotTypeNames)
        if (entry.value == t) return entry.name;
    return "Unknown";
}

// The stubs in the order a slot holds them: straight ones first, then the diagonals.
inline constexpr std::array<Direction, 4> kStraightDirections{Direction::Up, Direction::Down, Direction::Left,
                                                              Direction::Right};
inline constexpr std::array<Direction, 4> kDiagonalDirections{Direction::UpLeft, Direction::UpRight,
                                                              Direction::DownLeft, Direction::DownRight};
inline constexpr std::array<Direction, 8> kStubDirections{
    Direction::Up,     Direction::Down,    Direction::Left,     Direction::Right,
    Direction::UpLeft, Direction::UpRight, Direction::DownLeft, Direction::DownRight};

// Integer grid coordinates: x is the column, y the row, and rows grow upward.
struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr bool operator==(const GridPoint&) const = default;
};

// Where the neighbour in direction d sits, relative to a slot; (0, 0) for None.
constexpr GridPoint NeighbourOffset(Direction d) {
    switch (d) {
    case Direction::Up:
        return {0, 1};
    case Direction::Down:
        return {0, -1};
    case Direction::Left:
        return {-1, 0};
    case Direction::Right:
        return {1, 0};
    case Direction::UpLeft:
        return {-1, 1};
    case Direction::UpRight:
        return {1, 1};
    case Direction::DownLeft:
        return {-1, -1};
    case Direction::DownRight:
        return {1, -1};
    case Direction::None:
        break;
    }
    return {0, 0};
}

constexpr bool IsStraight(Direction d) {
    return d == Direction::Up || d == Direction::Down || d == Direction::Left || d == Direction::Right;
}
constexpr bool IsDiagonal(Direction d) {
    return d == Direction::UpLeft || d == Direction::UpRight || d == Direction::DownLeft ||
           d == Direction::DownRight;
}

} // namespace Brisvan
