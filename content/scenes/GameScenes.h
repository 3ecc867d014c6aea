// The game's three scenes as builders: the start-up scene (which also builds the kept-alive
// manager object once), the title "MainScene" and the play "PlayScene".
#pragma once

#include <filesystem>

#include "content/GameSettings.h"

namespace engine {
class Runtime;
}

namespace Brisvan {

inline constexpr const char* kStartScene = "StartScene";
inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kPlayScene = "PlayScene";

struct SceneSetup {
    GameSettings settings;
    // Where the synthesised music is cached between runs; empty renders it every run.
    std::filesystem::path soundCache;
    // Makes the sounds on a worker thread so the first frame comes sooner; off where a script
    // needs every run the same (effects would be silent for a frame count that varies).
    bool soundsInBackground = false;
};

void RegisterGameScenes(engine::Runtime& runtime, SceneSetup setup);

} // namespace Brisvan
