// The game's state as one JSON object, for the automation driver's `state` command and the
// browser's test hook. Keys are stable and documented in the README.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
class Button;
}

namespace Brisvan {

// Reference pixels: the portrait 1080 × 1920 layout space, origin at the top left, y down (as in
// a screenshot scaled to 1080 wide).
engine::Vec2 ScreenToReference(const engine::Runtime& rt, engine::Vec2 screen);
engine::Vec2 ReferenceToScreen(const engine::Runtime& rt, engine::Vec2 reference);

// Every active, interactable button of the scene and the dialogs.
std::vector<engine::Button*> ReachableButtons(const engine::Runtime& rt);

// A press at its centre reaches this very button, and it is not shrunk away: nothing covers it.
bool IsPressable(const engine::Runtime& rt, const engine::Button& button);

nlohmann::ordered_json DescribeGame(const engine::Runtime& rt, const std::vector<std::string>& recentLog);

// The same as one line of JSON. Names and texts come from files and the browser's storage, so any
// bad UTF-8 left in them goes out as U+FFFD rather than failing the dump.
std::string StateText(const engine::Runtime& rt, const std::vector<std::string>& recentLog);

} // namespace Brisvan
