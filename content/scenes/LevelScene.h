// The level select "LevelScene" as a builder: the top bar (back, the chapter in view, the
// record), and the list of every level under its chapter's heading, each cell marked by how far
// the player got with it.
#pragma once

namespace engine {
class Runtime;
}

namespace Brisvan {

inline constexpr const char* kLevelScene = "LevelScene";

void BuildLevelScene(engine::Runtime& rt);

} // namespace Brisvan
