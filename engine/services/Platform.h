// What the game may ask of the device: its kind and identity, its language, and the two ways out
// of the game (opening a link, the share sheet).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class PlatformKind { Android = 0, IOS = 1, Desktop = 2, Web = 3 };

// What became of a shared text. Offered: a system share sheet took it and shows the player what
// happens next. Copied: it went to the clipboard, which shows nothing, so the game says so.
enum class ShareOutcome { Failed = 0, Offered = 1, Copied = 2 };

// The one table of names: "Android", "iOS", "Desktop", "Web".
std::string_view PlatformKindName(PlatformKind kind);
std::optional<PlatformKind> PlatformKindFromName(std::string_view name);

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // True on a phone or tablet, a browser on one included.
    virtual bool IsMobile() const = 0;
    virtual PlatformKind Kind() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    // Stable for this device across runs.
    virtual std::string DeviceId() const = 0;
    // A lower-case language code such as "en" or "ko".
    virtual std::string Language() const = 0;
    // False when nothing could take the link.
    virtual bool OpenURL(std::string_view url) = 0;
    virtual ShareOutcome Share(std::string_view text) = 0;
    // The system's own choice of a dark theme, which the game follows until the player picks one.
    // A system that says nothing is light.
    virtual bool PrefersDarkTheme() const { return false; }
    // The theme on screen, given by its background colour, at start and at every change: a host
    // that frames the game in a colour of its own (the browser's theme-color) follows it.
    virtual void ShowThemeColor(Color) {}
    // The language of the texts on screen, at start and at every change: a host that names the
    // language of what it frames (the page's <html lang>, which screen readers and translation
    // follow) names this one.
    virtual void ShowLanguage(std::string_view) {}
};

} // namespace engine
