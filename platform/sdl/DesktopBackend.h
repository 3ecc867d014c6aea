// Every device part of the desktop build in one place: the window and its renderer, pointer
// input, the sound, the desktop platform, the preference store and best scores in the
// user's data folder, the shipped resources and the texts. The composition root makes one, hands
// its Services to the runtime and runs the desktop loop. It owns the parts; the runtime only
// borrows them, so the backend must outlive the runtime.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Services.h"
#include "engine/services/Localization.h"
#include "engine/services/PreferenceStore.h"
#include "platform/common/FolderResources.h"
#include "platform/common/LocalLeaderboard.h"
#include "platform/common/LogHaptics.h"
#include "platform/common/OfflineAds.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/LateAudio.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/WindowRenderer.h"

namespace engine {
class Runtime;
}

namespace platform {

class DesktopBackend {
public:
    struct Options {
        // The root of the shipped resources (LevelData/, Localization/, settings).
        std::filesystem::path resourceRoot;
        // One folder for everything the game keeps, as the headless driver has it: the
        // preferences (one file), best scores, device id and the sound cache. Unset: the XDG
        // folders, settings in $XDG_CONFIG_HOME/brisvan2, the rest of the preferences, best scores
        // and device id in $XDG_DATA_HOME/brisvan2, the cache in $XDG_CACHE_HOME/brisvan2. Without
        // a data folder the preferences last for this run only.
        std::optional<std::filesystem::path> dataFolder;
        // Which preference keys are settings, kept in the config folder (unset: none).
        std::function<bool(std::string_view key)> isSetting;
        DesktopWindow::Options window;
        // Touch input and the game's mobile path even without a touch screen (the mouse then
        // arrives as a finger).
        bool touch = false;
        bool sound = true;
        WindowRenderer::Clock::time_point started = WindowRenderer::Clock::now();
    };
    enum class Missing { Nothing, Display, Renderer, Font };
    struct StartError {
        Missing missing = Missing::Nothing;
        std::string message; // one sentence, without the program's name
    };

    // Nothing, with `error` saying what is missing, when there is no display, no renderer or none
    // of the game's fonts. A missing sound output is not an error: the game runs silent.
    static std::unique_ptr<DesktopBackend> Create(Options options, StartError& error);
    // Writes the preferences out.
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    engine::ServiceParts Services();
    // Wires the runtime to the window: its screen is the window's portrait view, and the best
    // scores answer through its main-thread queue.
    void Attach(engine::Runtime& runtime);
    // The window changed size: a new view for the renderer, the pointer and the runtime.
    void UpdateGeometry(engine::Runtime& runtime);
    // Opens the sound output, which can take a tenth of a second; the loop calls it once the first
    // frame is on screen. Voices made before then carry over (LateAudio).
    void OpenSound();
    // Called, once, when the sound turns out to have no output (none there, or --no-sound), so
    // the game can let go of what only an output would play.
    void WhenSilent(std::function<void()> silent) { whenSilent_ = std::move(silent); }

    const Options& GetOptions() const { return options_; }
    const std::optional<std::filesystem::path>& DataFolder() const { return dataFolder_; }
    // Where the music made at start is kept between runs; empty: made every run.
    const std::filesystem::path& CacheFolder() const { return cacheFolder_; }
    DesktopWindow& Window() { return *window_; }
    WindowRenderer& Renderer() { return *renderer_; }
    PointerInput& Pointer() { return pointer_; }
    DesktopPlatform& Platform() { return *platform_; }
    LateAudio& Audio() { return audio_; }
    engine::IPreferenceStore& Prefs() { return *prefs_; }
    LocalLeaderboard& Leaderboard() { return *leaderboard_; }

private:
    DesktopBackend(Options options, std::unique_ptr<DesktopWindow> window, bool touch);

    Options options_;
    std::optional<std::filesystem::path> dataFolder_, configFolder_;
    std::filesystem::path cacheFolder_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<WindowRenderer> renderer_;
    PointerInput pointer_;
    std::unique_ptr<DesktopPlatform> platform_;
    LateAudio audio_;
    bool soundOpened_ = false;
    std::function<void()> whenSilent_;
    LogHaptics haptics_;
    std::unique_ptr<engine::IPreferenceStore> prefs_;
    FolderResources resources_;
    std::unique_ptr<engine::Localization> localization_;
    std::unique_ptr<LocalLeaderboard> leaderboard_;
    OfflineAds ads_; // the game shows no ads: units load offline, shows draw nothing
};

} // namespace platform
