// The game's icon, drawn from the number mark of the title logo: the same drawing for the icon
// files the build installs, the web app's icons and the desktop window's own icon.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace Brisvan {

enum class AppIconStyle {
    Plain, // a rounded plate with a margin on a clear background, as desktop icons are drawn
    Full,  // the background edge to edge, the mark in a maskable icon's safe zone
    Touch, // edge to edge with a larger mark, for a phone's home screen
};

// "plain", "full" or "touch".
std::optional<AppIconStyle> AppIconStyleNamed(const std::string& name);

// The plate's margin and corner radius as shares of the icon's side, and the mark's share of it.
constexpr float kAppIconPlateMargin = 0.04f, kAppIconPlateRadius = 0.2f, kAppIconPlainMark = 0.74f;

engine::Bitmap DrawAppIcon(int size, AppIconStyle style);

} // namespace Brisvan
