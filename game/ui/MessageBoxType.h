// The kinds of message box: one button, two buttons, and the waiting box that gives up after a
// time-out.
#pragma once

#include <string_view>

namespace Brisvan {

enum class MessageBoxType : int { Single = 0, Double = 1, Spinner = 2 };

// "Single", "Double", "Spinner"; "Unknown" outside the enumeration.
std::string_view MessageBoxTypeName(MessageBoxType type);

} // namespace Brisvan
