// Fills the numbered marks of a localised text ("{0} moves · par {1}") with numbers.
#pragma once

#include <initializer_list>
#include <string>

namespace Brisvan {

// The text with {0}, {1}, ... replaced by the numbers in order (the first of each mark).
std::string FormatNumbers(std::string text, std::initializer_list<int> values);

} // namespace Brisvan
