#include "platform/sdl/DesktopBackend.h"

#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/common/DataFolder.h"
#include "platform/common/FilePreferenceStore.h"
#include "platform/common/SplitPreferenceStore.h"
#include "platform/raster/FontFinder.h"
#include "platform/sdl/SdlAudio.h"

namespace platform {
namespace {

// A folder to keep the player's files in, created; nothing (logged, saying what follows) when
// there is none to use.
std::optional<std::filesystem::path>
PrepareFolder(const std::optional<std::filesystem::path>& folder,
              const char* otherwise = "progress lasts for this run only") {
    if (!folder) {
        engine::Log::Warning(
            "Desktop: neither XDG_DATA_HOME nor HOME is set; progress lasts for this run only");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec) {
        engine::Log::Warning("Desktop: cannot make " + folder->string() + " (" + ec.message() + "); " +
                             otherwise);
        return std::nullopt;
    }
    ClearStaleTemps(*folder);
    return folder;
}

// X's own input method reads the locale's whole compose table when SDL opens it, thousands of
// lines and a third of the time to the first frame. The game reads no typed text, so it gets an
// empty table; true when the variable was set here and is to be removed again.
bool SkipComposeTable() {
    if (std::getenv("XCOMPOSEFILE")) return false; // the player's own table stays
    return setenv("XCOMPOSEFILE", "/dev/null", 1) == 0;
}

} // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Create(Options options, StartError& error) {
    error = {};
    // The environment changes before the font thread starts and after it ends, never under it.
    const bool composeSkipped = SkipComposeTable();
    // Fontconfig's scan runs while the display starts; the lookup keeps its answer for the texts.
    std::thread fonts([] { FindGameFonts(); });
    DesktopWindow::Failure failure = DesktopWindow::Failure::None;
    std::string why;
    auto window = DesktopWindow::Open(options.window, failure, why);
    fonts.join();
    // Programs started later (the browser, through xdg-open) keep the usual table.
    if (composeSkipped) unsetenv("XCOMPOSEFILE");
    if (!FindGameFonts().Any()) {
        error = {Missing::Font,
                 "neither NanumSquareRound nor NanumBarunGothic is installed (Debian: fonts-nanum)"};
        return nullptr;
    }
    if (!window) {
        error = {failure == DesktopWindow::Failure::NoRenderer ? Missing::Renderer : Missing::Display, why};
        return nullptr;
    }
    const bool touch = options.touch || SDL_GetNumTouchDevices() > 0;
    return std::unique_ptr<DesktopBackend>(new DesktopBackend(std::move(options), std::move(window), touch));
}

DesktopBackend::DesktopBackend(Options options, std::unique_ptr<DesktopWindow> window, bool touch)
    : options_(std::move(options)), window_(std::move(window)),
      renderer_(std::make_unique<WindowRenderer>(window_->Renderer(), options_.started, window_->Shared())),
      pointer_(touch), resources_(options_.resourceRoot) {
    if (touch) {
        // The mouse arrives as a finger too, so the touch path can be played without a touch screen.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
        engine::Log::Write(std::string("Desktop: touch input (") +
                           (options_.touch ? "asked for" : "a touch screen is present") +
                           "), the game takes its mobile path");
    }
    if (options_.dataFolder) {
        dataFolder_ = PrepareFolder(options_.dataFolder);
        if (dataFolder_) cacheFolder_ = *dataFolder_ / kOldCacheName;
    } else {
        const UserFolders folders = UserFoldersFromEnvironment();
        dataFolder_ = PrepareFolder(folders.data);
        if (dataFolder_)
            configFolder_ = PrepareFolder(folders.config, "the settings are kept with the progress");
        if (folders.cache) {
            cacheFolder_ = *folders.cache;
            ClearStaleTemps(cacheFolder_);
            if (dataFolder_) MoveOldCache(*dataFolder_, cacheFolder_);
        }
    }
    DesktopPlatform::Settings settings;
    settings.touchMode = touch;
    settings.dataFolder = dataFolder_;
    settings.prefersDark = DesktopPrefersDark();
    // A LANGUAGE list passes over languages the game has no texts for.
    settings.language = LanguageFromEnvironment([root = options_.resourceRoot](const std::string& code) {
        std::error_code ec;
        return std::filesystem::is_regular_file(root / "Localization" / (code + ".json"), ec);
    });
    platform_ = std::make_unique<DesktopPlatform>(std::move(settings));
    if (!options_.sound) audio_.Attach(std::make_unique<engine::NullAudioDevice>());
    if (dataFolder_ && configFolder_)
        prefs_ = std::make_unique<SplitPreferenceStore>(
            std::make_unique<FilePreferenceStore>(*configFolder_, SplitPreferenceStore::kSettingsFileName),
            std::make_unique<FilePreferenceStore>(*dataFolder_), options_.isSetting);
    else if (dataFolder_)
        prefs_ = std::make_unique<FilePreferenceStore>(*dataFolder_);
    else
        prefs_ = std::make_unique<engine::MemoryPreferenceStore>();
    localization_ = std::make_unique<engine::Localization>(&resources_, platform_.get());
    leaderboard_ = std::make_unique<LocalLeaderboard>(
        LocalLeaderboard::Options{dataFolder_.value_or(std::filesystem::path{})});
}

DesktopBackend::~DesktopBackend() {
    prefs_->Flush();
}

engine::ServiceParts DesktopBackend::Services() {
    engine::ServiceParts s;
    s.prefs = prefs_.get();
    s.resources = &resources_;
    s.platform = platform_.get();
    s.audio = &audio_;
    s.haptics = &haptics_;
    s.renderer = renderer_.get();
    s.localization = localization_.get();
    s.gameServices = leaderboard_.get();
    s.ads = &ads_;
    return s;
}

void DesktopBackend::Attach(engine::Runtime& runtime) {
    leaderboard_->SetMainThread(&runtime.GetMainThreadQueue());
    UpdateGeometry(runtime);
}

void DesktopBackend::UpdateGeometry(engine::Runtime& runtime) {
    const WindowGeometry geometry = window_->Geometry();
    pointer_.SetGeometry(geometry);
    renderer_->SetView(geometry.view);
    runtime.SetScreenSize(geometry.view.Size());
}

void DesktopBackend::OpenSound() {
    if (soundOpened_) return;
    soundOpened_ = true;
    if (!audio_.Attached()) audio_.Attach(SdlAudio::Open());
    if (whenSilent_ && dynamic_cast<engine::NullAudioDevice*>(audio_.Output())) whenSilent_();
}

} // namespace platform
