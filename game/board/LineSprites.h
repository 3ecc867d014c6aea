// The 38 line pictures a slot can show, in their catalogue order, the stubs each one draws, and
// the choice of picture for a slot's flags. Also the reduction of an illegal set of stubs to a
// legal shape, which the level tools apply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/board/SlotRecord.h"

namespace Brisvan {

// Named after the line controller's sprite fields; the value is the field's position from 0.
enum class LineSprite : std::int32_t {
    noline,
    horizontal,
    vertical,
    cross,
    up_left,
    up_right,
    down_left,
    down_right,
    horizontal_up,
    horizontal_down,
    vertical_left,
    vertical_right,
    upleft_upright,
    upleft_downleft,
    upleft_downright,
    upright_downleft,
    upright_downright,
    downleft_downright,
    up_upleft,
    up_upright,
    up_downleft,
    up_downright,
    down_upleft,
    down_upright,
    down_downleft,
    down_downright,
    left_upleft,
    left_upright,
    left_downleft,
    left_downright,
    right_upleft,
    right_upright,
    right_downleft,
    right_downright,
    d_horizontal_up,
    d_horizontal_down,
    d_vertical_left,
    d_vertical_right,
};

inline constexpr int kLineSpriteCount = 38;

struct LineSpriteEntry {
    LineSprite sprite;
    std::string_view name;
    // What the picture draws, each stub a stroke from the tile's centre.
    SlotFlags stubs;
};

// Every sprite in catalogue order: entry i is the sprite of value i.
inline constexpr std::array<LineSpriteEntry, kLineSpriteCount> kLineSprites{{
    {LineSprite::noline, "noline", {}},
    {LineSprite::horizontal, "horizontal", SlotFlags::Of({Direction::Left, Direction::Right})},
    {LineSprite::vertical, "vertical", SlotFlags::Of({Direction::Up, Direction::Down})},
    {LineSprite::cross, "cross",
     SlotFlags::Of({Direction::Up, Direction::Down, Direction::Left, Direction::Right})},
    {LineSprite::up_left, "up_left", SlotFlags::Of({Direction::Up, Direction::Left})},
    {LineSprite::up_right, "up_right", SlotFlags::Of({Direction::Up, Direction::Right})},
    {LineSprite::down_left, "down_left", SlotFlags::Of({Direction::Down, Direction::Left})},
    {LineSprite::down_right, "down_right", SlotFlags::Of({Direction::Down, Direction::Right})},
    {LineSprite::horizontal_up, "horizontal_up",
     SlotFlags::Of({Direction::Left, Direction::Right, Direction::Up})},
    {LineSprite::horizontal_down, "horizontal_down",
     SlotFlags::Of({Direction::Left, Direction::Right, Direction::Down})},
    {LineSprite::vertical_left, "vertical_left",
     SlotFlags::Of({Direction::Up, Direction::Down, Direction::Left})},
    {LineSprite::vertical_right, "vertical_right",
     SlotFlags::Of({Direction::Up, Direction::Down, Direction::Right})},
    {LineSprite::upleft_upright, "upleft_upright", SlotFlags::Of({Direction::UpLeft, Direction::UpRight})},
    {LineSprite::upleft_downleft, "upleft_downleft", SlotFlags::Of({Direction::UpLeft, Direction::DownLeft})},
    {LineSprite::upleft_downright, "upleft_downright",
     SlotFlags::Of({Direction::UpLeft, Direction::DownRight})},
    {LineSprite::upright_downleft, "upright_downleft",
     SlotFlags::Of({Direction::UpRight, Direction::DownLeft})},
    {LineSprite::upright_downright, "upright_downright",
     SlotFlags::Of({Direction::UpRight, Direction::DownRight})},
    {LineSprite::downleft_downright, "downleft_downright",
     SlotFlags::Of({Direction::DownLeft, Direction::DownRight})},
    {LineSprite::up_upleft, "up_upleft", SlotFlags::Of({Direction::Up, Direction::UpLeft})},
    {LineSprite::up_upright, "up_upright", SlotFlags::Of({Direction::Up, Direction::UpRight})},
    {LineSprite::up_downleft, "up_downleft", SlotFlags::Of({Direction::Up, Direction::DownLeft})},
    {LineSprite::up_downright, "up_downright", SlotFlags::Of({Direction::Up, Direction::DownRight})},
    {LineSprite::down_upleft, "down_upleft", SlotFlags::Of({Direction::Down, Direction::UpLeft})},
    {LineSprite::down_upright, "down_upright", SlotFlags::Of({Direction::Down, Direction::UpRight})},
    {LineSprite::down_downleft, "down_downleft", SlotFlags::Of({Direction::Down, Direction::DownLeft})},
    {LineSprite::down_downright, "down_downright", SlotFlags::Of({Direction::Down, Direction::DownRight})},
    {LineSprite::left_upleft, "left_upleft", SlotFlags::Of({Direction::Left, Direction::UpLeft})},
    {LineSprite::left_upright, "left_upright", SlotFlags::Of({Direction::Left, Direction::UpRight})},
    {LineSprite::left_downleft, "left_downleft", SlotFlags::Of({Direction::Left, Direction::DownLeft})},
    {LineSprite::left_downright, "left_downright", SlotFlags::Of({Direction::Left, Direction::DownRight})},
    {LineSprite::right_upleft, "right_upleft", SlotFlags::Of({Direction::Right, Direction::UpLeft})},
    {LineSprite::right_upright, "right_upright", SlotFlags::Of({Direction::Right, Direction::UpRight})},
    {LineSprite::right_downleft, "right_downleft", SlotFlags::Of({Direction::Right, Direction::DownLeft})},
    {LineSprite::right_downright, "right_downright", SlotFlags::Of({Direction::Right, Direction::DownRight})},
    // The three-way junctions of the straight set turned 45° anticlockwise.
    {LineSprite::d_horizontal_up, "d_horizontal_up",
     SlotFlags::Of({Direction::UpLeft, Direction::UpRight, Direction::DownLeft})},
    {LineSprite::d_horizontal_down, "d_horizontal_down",
     SlotFlags::Of({Direction::UpRight, Direction::DownLeft, Direction::DownRight})},
    {LineSprite::d_vertical_left, "d_vertical_left",
     SlotFlags::Of({Direction::UpLeft, Direction::DownLeft, Direction::DownRight})},
    {LineSprite::d_vertical_right, "d_vertical_right",
     SlotFlags::Of({Direction::UpLeft, Direction::UpRight, Direction::DownRight})},
}};

// The field name ("up_upleft"), or "Unknown" for a value outside the catalogue.
std::string_view ToName(LineSprite sprite);
// The stubs the sprite draws; none for a value outside the catalogue.
SlotFlags LineSpriteStubs(LineSprite sprite);

// The picture for a slot's flags. Empty when the slot has no straight stub and exactly one
// diagonal one: that slot keeps whatever picture it showed before.
std::optional<LineSprite> ChooseLineSprite(const SlotFlags& flags);

// A legal shape: no stub; two to four straight stubs only; two to four diagonal ones only; or
// exactly one straight and one diagonal stub.
bool IsLegalLine(const SlotFlags& flags);

// Reduces an illegal set of stubs to a legal shape: with two or more straight stubs the
// diagonal ones go; then with two or more diagonal ones the straight ones go; a lone stub that
// remains goes too. A legal shape comes back unchanged.
SlotFlags FixIllegalLine(const SlotFlags& flags);
// The same for every slot of a board, in list order.
void FixIllegalLine(std::span<SlotRecord> slots);

} // namespace Brisvan
