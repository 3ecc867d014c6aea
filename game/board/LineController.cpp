/*
 * Turns a catalogue value into the sprite field that holds its picture, through one table of
 * member pointers that both accessors share. The enum value is used directly as the table index,
 * so the table and the enum must keep the same order. A new picture needs the same place in both.
 */
#include "game/board/LineController.h"

#include <array>

namespace Brisvan {
namespace {

using Member = engine::SpriteRef LineController::*;

// The fields in catalogue order: entry i belongs to LineSprite value i.
constexpr std::array<Member, kLineSpriteCount> kFields{
    &LineController::noline,          &LineController::horizontal,        &LineController::vertical,
    &LineController::cross,           &LineController::up_left,           &LineController::up_right,
    &LineController::down_left,       &LineController::down_right,        &LineController::horizontal_up,
    &LineController::horizontal_down, &LineController::vertical_left,     &LineController::vertical_right,
    &LineController::upleft_upright,  &LineController::upleft_downleft,   &LineController::upleft_downright,
    &LineController::upright_downleft, &LineController::upright_downright, &LineController::downleft_downright,
    &LineController::up_upleft,       &LineController::up_upright,        &LineController::up_downleft,
    &LineController::up_downright,    &LineController::down_upleft,       &LineController::down_upright,
    &LineController::down_downleft,   &LineController::down_downright,    &LineController::left_upleft,
    &LineController::left_upright,    &LineController::left_downleft,     &LineController::left_downright,
    &LineController::right_upleft,    &LineController::right_upright,     &LineController::right_downleft,
    &LineController::right_downright, &LineController::d_horizontal_up,   &LineController::d_horizontal_down,
    &LineController::d_vertical_left, &LineController::d_vertical_right,
};

} // namespace

// The value is not range-checked, so it must lie within 0 to 37. For example, up_left has value 4,
// and kFields[4] selects that member of this object. The rivet has no entry in the table and is
// reached by its name.
engine::SpriteRef& LineController::Field(LineSprite sprite) { return this->*kFields[static_cast<std::size_t>(sprite)]; }

const engine::SpriteRef& LineController::Sprite(LineSprite sprite) const {
    return this->*kFields[static_cast<std::size_t>(sprite)];
}

} // namespace Brisvan
