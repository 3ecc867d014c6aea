/*
 * Works out what the game needs to know about the machine and user it runs for, and passes links
 * and shared text on to the desktop. The language and dark-theme answers are each split in two: an
 * outer function gathers environment variables and files, and an inner one decides from the values
 * passed in, so the decision can be run on made-up input. The device id is fetched on first
 * request, from the data folder if there is one, and then held in the object for the rest of the
 * run.
 */
#include "platform/sdl/DesktopPlatform.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

#include "engine/services/Log.h"
#include "platform/common/DurableFile.h"
#include "platform/common/UrlOpener.h"

namespace platform {
namespace {

// Must stay a multiple of 8, because ids are built eight digits at a time: with 36 the loop would
// produce 40 digits and IsDeviceId would turn down every id made here.
constexpr std::size_t kIdHexDigits = 32;

std::string MakeDeviceId() {
    std::random_device random;
    std::string id;
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < kIdHexDigits; i += 8) {
        const unsigned bits = random();
        // Takes the highest four bits first and keeps leading zeros, so 0x0A2B3C4D gives
        // "0a2b3c4d" and each draw adds exactly eight digits.
        for (int shift = 28; shift >= 0; shift -= 4)
            id += kHex[(bits >> shift) & 0xF];
    }
    return id;
}

// Accepts only the form MakeDeviceId writes; upper-case hex or dashes fail, and LoadOrMakeDeviceId
// then replaces the stored id.
bool IsDeviceId(const std::string& text) {
    return text.size() == kIdHexDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// Cuts the end only, which takes off the newline stored after the id; a leading space stays and
// makes the id fail its check.
std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    return s;
}

} // namespace

DesktopPlatform::DesktopPlatform(Settings settings) : settings_(std::move(settings)) {
    utsname u{};
    if (uname(&u) == 0) {
        model_ = u.machine;
        system_ = std::string(u.sysname) + " " + u.release;
    } else {
        model_ = "unknown";
        system_ = "unknown";
    }
}

std::string DesktopPlatform::DeviceId() const {
    // The first call may read and write the id file. Later calls return the same id even when it
    // could not be saved.
    if (!deviceId_) {
        if (settings_.dataFolder) {
            deviceId_ = LoadOrMakeDeviceId(*settings_.dataFolder);
        } else {
            deviceId_ = MakeDeviceId();
            engine::Log::Warning("Platform: no data folder, so the device id lasts for this run only");
        }
    }
    return *deviceId_;
}

bool DesktopPlatform::OpenURL(std::string_view url) {
    return OpenUrlWithProgram(url, settings_.urlOpener);
}

engine::ShareOutcome DesktopPlatform::Share(std::string_view text) {
    // SDL wants a null-terminated string, which a string_view does not promise, hence the copy.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        engine::Log::Warning(std::string("Share: cannot copy to the clipboard: ") + SDL_GetError());
        return engine::ShareOutcome::Failed;
    }
    engine::Log::Write("Share: copied to the clipboard");
    return engine::ShareOutcome::Copied;
}

namespace {

// The language code of one locale name; empty for the plain locale or a name that is none.
std::string CodeOf(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The character that stopped the letters decides whether this is a locale name: "pt_BR.UTF-8"
    // stops at '_' and gives "pt", while "en-US" stops at '-' and gives nothing.
    const char end = code.size() < locale.size() ? locale[code.size()] : '\0';
    const bool wellFormed = end == '\0' || end == '_' || end == '.' || end == '@';
    // "C" and "POSIX" are the plain locale, not languages.
    if (!wellFormed || code.size() < 2 || code.size() > 3 || code == "posix") return {};
    return code;
}

} // namespace

std::string LanguageFromLocale(const char* language, const char* lcAll, const char* lcMessages,
                               const char* lang, const KnownLanguage& known) {
    const char* locale = nullptr;
    // The first non-empty value wins, in the order LC_ALL, LC_MESSAGES, LANG; an empty variable
    // counts as unset.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) {
            locale = value;
            break;
        }
    const std::string fromLocale = locale ? CodeOf(locale) : std::string();
    // Nothing set, or C: the plain locale, where LANGUAGE does not count.
    const bool plain = !locale || std::string_view(locale) == "C" ||
                       std::string_view(locale).starts_with("C.") || std::string_view(locale) == "POSIX";
    // Tries the entries from left to right. With "sv:de" and a `known` that refuses "sv", the
    // answer is "de"; if no entry passes, the locale's own language is used.
    if (language && *language && !plain) {
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string code = CodeOf(list.substr(0, colon));
            if (!code.empty() && (!known || known(code))) return code;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    // The locale's language is not put to `known`, so callers can get a code the game has no texts
    // for.
    return fromLocale.empty() ? "en" : fromLocale;
}

std::string LanguageFromEnvironment(const KnownLanguage& known) {
    return LanguageFromLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"), known);
}

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view TrimmedView(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // A blank line must leave here, since substr throws when given npos as its start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool DarkThemeName(std::string_view name) {
    return Lower(name).ends_with("-dark");
}

} // namespace

// A non-empty theme variable settles the answer alone, either as "name-dark" or as "name:dark".
// Otherwise the files are asked in order, and the first one that sets either key decides.
bool GtkPrefersDark(const char* gtkTheme, const std::vector<std::string>& settingsFiles) {
    if (gtkTheme && *gtkTheme) {
        const std::string_view theme = gtkTheme;
        const std::size_t colon = theme.find(':');
        return DarkThemeName(theme.substr(0, colon)) ||
               (colon != std::string_view::npos && Lower(theme.substr(colon + 1)) == "dark");
    }
    for (const std::string& text : settingsFiles) {
        // Unset is kept apart from false, so a file that mentions neither key passes the question
        // to the next file.
        std::optional<bool> preferDark, themeDark;
        bool inSettings = false;
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = TrimmedView(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (line.starts_with('[')) {
                inSettings = line == "[Settings]";
                continue;
            }
            const std::size_t equals = line.find('=');
            if (!inSettings || equals == std::string_view::npos) continue;
            const std::string key = Lower(TrimmedView(line.substr(0, equals)));
            const std::string_view value = TrimmedView(line.substr(equals + 1));
            if (key == "gtk-application-prefer-dark-theme")
                preferDark = value == "1" || Lower(value) == "true";
            else if (key == "gtk-theme-name")
                themeDark = DarkThemeName(value);
        }
        // An explicit wish for dark wins, then the theme's name, and a refusal counts only when no
        // theme is named: prefer-dark 0 with a theme ending in "-dark" still gives true.
        if (preferDark && *preferDark) return true;
        if (themeDark) return *themeDark;
        if (preferDark) return false;
    }
    return false;
}

bool DesktopPrefersDark() {
    std::vector<std::filesystem::path> files;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::optional<std::filesystem::path> folder;
    // A relative path is ignored here and falls through to HOME.
    if (config && *config && std::filesystem::path(config).is_absolute())
        folder = config;
    else if (home && *home && std::filesystem::path(home).is_absolute())
        folder = std::filesystem::path(home) / ".config";
    // The order is the priority GtkPrefersDark applies: the user's files go before the system-wide
    // one.
    for (const char* gtk : {"gtk-4.0", "gtk-3.0"})
        if (folder) files.push_back(*folder / gtk / "settings.ini");
    files.push_back("/etc/gtk-3.0/settings.ini");
    std::vector<std::string> texts;
    for (const auto& file : files) {
        FileText read = ReadWholeFile(file, 64 * 1024);
        // A file that could not be read is left out, so the next one gets to decide.
        if (read.status == FileText::Status::Read) texts.push_back(std::move(read.text));
    }
    return GtkPrefersDark(std::getenv("GTK_THEME"), texts);
}

// Returns a usable id whatever the state of the file. A valid stored id comes back without a
// write; otherwise a new one is made and replaces what was there.
std::string LoadOrMakeDeviceId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kDeviceIdFile;
    const FileText stored = ReadWholeFile(file, 4096); // an id is one short line
    if (stored.status == FileText::Status::Read) {
        std::string id = Trimmed(stored.text);
        if (IsDeviceId(id)) return id;
        engine::Log::Warning("Platform: " + file.string() + " holds no device id; making a new one");
    } else if (stored.status == FileText::Status::Failed) {
        engine::Log::Warning("Platform: cannot read " + file.string() + " (" + stored.error +
                             "); making a new device id");
    }
    const std::string id = MakeDeviceId();
    std::error_code ec;
    // The error code is not checked because a folder that could not be made shows up as a failed
    // write just below.
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!ReplaceFileDurably(file, id + "\n", error))
        engine::Log::Warning("Platform: cannot keep the device id in " + file.string() + " (" + error +
                             "); it will change on the next run");
    return id;
}

} // namespace platform
