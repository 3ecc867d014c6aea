// A still picture of the game for the first runs of the binary: the light theme's paper, a
// closed 3 × 3 shape of tiles and the title. It exercises camera, sprites, UI and text.
#pragma once

namespace engine {
class Runtime;
}

namespace Brisvan {

inline constexpr const char* kDemoScene = "DemoScene";
void BuildDemoScene(engine::Runtime& runtime);

} // namespace Brisvan
