// The one way the game starts on a runtime, whatever the backend: the settings read once, the
// leaderboard answering through the runtime's main-thread queue and opening the game's panel,
// the scenes registered and the start-up scene loaded. The backend stays the caller's: it owns
// the services the runtime was built with and runs the frame loop afterwards.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
    // The browser's: the level kept before a reload, and where the level on screen is kept.
    std::optional<std::string> resumeText = std::nullopt;
    std::function<void(std::optional<int>)> playingLevel = nullptr;
    // The day the daily takes as today (--today); nothing: the device's clock.
    std::optional<Date> today = std::nullopt;
    // The device's clock, where the backend reads it itself; nothing: SystemToday.
    std::function<Today()> clock = nullptr;
    // The browser's page, shared as the game's link when the settings set none.
    std::string pageAddress = {};
};

void StartGame(engine::Runtime& runtime, const GameStart& start);

// The backend has no sound output: the game lets go of its sounds and keeps none made later.
void SilenceGame();

} // namespace Brisvan
