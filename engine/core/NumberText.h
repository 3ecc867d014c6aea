// The shortest text that reads back as the same number ("1", "0.5", "0.1" for 0.1f), in the C
// locale's form whatever the player's locale.
#pragma once

#include <string>

namespace engine {

std::string ShortestText(double value);
std::string ShortestText(float value);

} // namespace engine
