// The one way the game starts on a runtime, whatever the backend: the settings read once, the
// leaderboard answering through the runtime's main-thread queue and opening the game's panel,
// the scenes registered and the start-up scene loaded. The backend stays the caller's: it owns
// the services the runtime was built with and runs the frame loop afterwards.
#pragma once

#include <filesystem>

#include "content/scenes/GameScenes.h"

namespace engine {
class Runtime;
}
namespace platform {
class LocalLeaderboard;
}

namespace Brisvan {

// What a backend gives the game besides the runtime's services.
struct GameStart {
    platform::LocalLeaderboard& leaderboard;
    std::filesystem::path soundCache; // empty: the music is made every run
    SceneSetup::SoundMaking sounds = SceneSetup::SoundMaking::AtStart;
};

void StartGame(engine::Runtime& runtime, const GameStart& start);

} // namespace Brisvan
