// The platform of the desktop build: a desktop (or, in touch mode, a device the game treats as
// mobile so its touch path runs), named by uname, speaking the language of the locale, opening
// links with xdg-open and sharing by copying the text to the clipboard.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

class DesktopPlatform : public engine::IPlatform {
public:
    struct Settings {
        bool touchMode = false;
        // Where the device id is kept; none: a new id for this run only (logged once).
        std::optional<std::filesystem::path> dataFolder;
        std::string language = "en";
        bool prefersDark = false; // the desktop's theme, for a player who has chosen none
        std::string urlOpener = "xdg-open";
    };

    explicit DesktopPlatform(Settings settings);

    bool IsMobile() const override { return settings_.touchMode; }
    engine::PlatformKind Kind() const override { return engine::PlatformKind::Desktop; }
    // The machine's architecture, such as "x86_64".
    std::string DeviceModel() const override { return model_; }
    // The kernel's name and release, such as "Linux 6.1.0-18-amd64".
    std::string OperatingSystem() const override { return system_; }
    // Made on first use and kept in the data folder, so it stays the same across runs.
    std::string DeviceId() const override;
    std::string Language() const override { return settings_.language; }
    bool PrefersDarkTheme() const override { return settings_.prefersDark; }
    bool OpenURL(std::string_view url) override;
    // Copies the text to the clipboard and says so in the log; the game tells the player.
    engine::ShareOutcome Share(std::string_view text) override;

private:
    Settings settings_;
    std::string model_, system_;
    mutable std::optional<std::string> deviceId_;
};

// "ko_KR.UTF-8" -> "ko": the language the player asked for, in gettext's order. LANGUAGE first,
// a list such as "ko:en" whose first entry the game has texts for wins (the first well-formed
// one when `known` is empty); then the first locale variable set, in POSIX order (LC_ALL,
// LC_MESSAGES, LANG). As gettext has it, LANGUAGE is passed over while the locale is the plain
// C one. "en" for the C locale, nothing set, or a value that names no language.
using KnownLanguage = std::function<bool(const std::string& code)>;
std::string LanguageFromLocale(const char* language, const char* lcAll, const char* lcMessages,
                               const char* lang, const KnownLanguage& known = {});
std::string LanguageFromEnvironment(const KnownLanguage& known = {});

// Whether the desktop's GTK setting asks for a dark theme: GTK_THEME ("Adwaita:dark",
// "Adwaita-dark") first, then the first of the settings.ini texts (most particular first) that sets
// gtk-application-prefer-dark-theme or gtk-theme-name. SDL 2 has no query of its own for this.
bool GtkPrefersDark(const char* gtkTheme, const std::vector<std::string>& settingsFiles);
// The same from the environment and the files in the config folders; light when none says.
bool DesktopPrefersDark();

// The id stored in `<folder>/device-id`, or a new random one written there (durably) when the file
// is missing or does not hold an id. When it cannot be written the id is still returned, and a log
// line says it will change on the next run.
std::string LoadOrMakeDeviceId(const std::filesystem::path& folder);
inline constexpr const char* kDeviceIdFile = "device-id";

} // namespace platform
