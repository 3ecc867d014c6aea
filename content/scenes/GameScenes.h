// The game's three scenes as builders: the start-up scene (which also builds the kept-alive
// manager object once), the title "MainScene" and the play "PlayScene".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "content/GameSettings.h"
#include "game/modes/CalendarDate.h"

namespace engine {
class Runtime;
}

namespace Brisvan {

inline constexpr const char* kStartScene = "StartScene";
// The side of the start-up screen's mark, in reference pixels, centred on the screen.
inline constexpr float kStartMarkSize = 260;
inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kPlayScene = "PlayScene";

struct SceneSetup {
    GameSettings settings;
    // Where the synthesised music is cached between runs; empty renders it every run.
    std::filesystem::path soundCache;
    // When the sounds are made. At start holds the first frame for them but makes every run the
    // same, as a script needs (effects would otherwise be silent for a varying number of frames).
    enum class SoundMaking { AtStart, OnWorkerThread, AfterFirstFrames };
    SoundMaking sounds = SoundMaking::AtStart;
    // A page that comes back on its level after a reload: what it kept before (nothing where
    // there is no such page), and whom to tell the level on screen (nothing: the title is back).
    std::optional<std::string> resumeText = std::nullopt;
    std::function<void(std::optional<int>)> playingLevel = nullptr;
    // A day fixed for the daily (tests and scripts); nothing: the device's clock.
    std::optional<Date> today = std::nullopt;
    // The device's clock where the backend reads it itself (the browser's); nothing: SystemToday.
    std::function<Today()> clock = nullptr;
};

void RegisterGameScenes(engine::Runtime& runtime, SceneSetup setup);

} // namespace Brisvan
