// The desktop platform: language from the locale, the device id kept across runs, the share that
// copies to the clipboard.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/Log.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/DesktopWindow.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::DesktopPlatform;

TEST(DesktopPlatformTest, LanguageFollowsLanguageThenTheLocaleVariablesInPosixOrder) {
    // The four inputs are in the order LanguageFromLocale takes them: LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG. A nullptr is a variable that is not set, as getenv reports it, while ""
    // is one set to nothing.
    struct Case {
        const char *language, *all, *messages, *lang;
        const char* want;
    };
    // For "fr:ko:en" over en_US.UTF-8, the list is tried entry by entry: fr is not known, ko is,
    // so the answer is ko and neither the later en nor the locale is reached. A locale value loses
    // its territory, encoding and modifier, so ko_KR.UTF-8 gives ko and sr@latin gives sr.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "ko_KR.UTF-8", "ko"},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, "ko_KR.UTF-8", nullptr, "en_US.UTF-8", "ko"}, // LC_ALL wins
        {nullptr, "", "ko_KR", "en_US.UTF-8", "ko"},            // an empty variable counts as unset
        {nullptr, nullptr, nullptr, "de", "de"},
        {nullptr, nullptr, nullptr, "sr@latin", "sr"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"}, // the plain locale, not a language
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "12_34", "en"},
        {nullptr, nullptr, nullptr, "KO_kr", "ko"},
        // LANGUAGE comes before every locale variable, its first known entry first.
        {"ko:en", nullptr, nullptr, "en_US.UTF-8", "ko"},
        {"ko", "en_US.UTF-8", nullptr, nullptr, "ko"},
        {"fr:ko:en", nullptr, nullptr, "en_US.UTF-8", "ko"}, // no French texts
        {"en_GB:ko", nullptr, nullptr, "ko_KR.UTF-8", "en"},
        {"fr", nullptr, nullptr, "ko_KR.UTF-8", "ko"}, // nothing known in it: the locale's
        {":12:ko_KR.UTF-8", nullptr, nullptr, "en_US", "ko"},
        {"", nullptr, nullptr, "ko_KR.UTF-8", "ko"},
        // The plain locale turns LANGUAGE off, as in gettext.
        {"ko", "C", nullptr, "ko_KR.UTF-8", "en"},
        {"ko", nullptr, nullptr, "C.UTF-8", "en"},
        {"ko", nullptr, nullptr, nullptr, "en"},
    };
    // Only entries of LANGUAGE have to pass this filter. A language taken from the locale is
    // returned even when it is not known here, which is why the rows for de and sr expect those
    // codes and not en.
    const platform::KnownLanguage known = [](const std::string& code) {
        return code == "en" || code == "ko";
    };
    // All rows share one test, so the inputs are printed to tell which one failed. A null is
    // printed as "-" because a null char pointer must not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(platform::LanguageFromLocale(c.language, c.all, c.messages, c.lang, known), c.want)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(DesktopPlatformTest, TheDesktopsDarkThemeIsReadFromGtkThemeThenItsSettingsFiles) {
    // The files are given as contents, not paths, in the order they are consulted. A null gtkTheme
    // means GTK_THEME is not set.
    struct Case {
        const char* gtkTheme;
        std::vector<std::string> files;
        bool dark;
    };
    // The first source that settles the question ends the search. With Adwaita in the first file
    // and Adwaita-dark in the second, the result is light; a first file with only a font name
    // settles nothing, so the second one's dark theme counts.
    const Case cases[] = {
        {nullptr, {}, false},
        {"Adwaita:dark", {}, true},
        {"Adwaita-dark", {}, true},
        {"Adwaita", {"[Settings]\ngtk-application-prefer-dark-theme=1\n"}, false}, // GTK_THEME decides
        {nullptr, {"[Settings]\ngtk-application-prefer-dark-theme = true\n"}, true},
        {nullptr, {"[Settings]\r\ngtk-theme-name=Arc-Dark\r\n"}, true},
        {nullptr, {"[Settings]\ngtk-theme-name=Adwaita\ngtk-application-prefer-dark-theme=0\n"}, false},
        // The player's own file comes first; one that says nothing leaves it to the next.
        {nullptr,
         {"[Settings]\ngtk-theme-name=Adwaita\n", "[Settings]\ngtk-theme-name=Adwaita-dark\n"},
         false},
        {nullptr,
         {"[Settings]\ngtk-font-name=Cantarell 11\n", "[Settings]\ngtk-theme-name=Adwaita-dark\n"},
         true},
        {nullptr, {"[Other]\ngtk-application-prefer-dark-theme=1\n"}, false}, // not the settings group
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::GtkPrefersDark(c.gtkTheme, c.files), c.dark)
            << (c.gtkTheme ? c.gtkTheme : "-") << " " << (c.files.empty() ? "" : c.files.front());
}

TEST(DesktopPlatformTest, TheDeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    engine::LogCapture log;
    testing_support::TempFolder folder;
    DesktopPlatform::Settings settings;
    // Nothing here creates this subfolder beforehand, so storing the id has to work from a folder
    // that does not exist yet.
    settings.dataFolder = folder / "data";
    const std::string id = DesktopPlatform(settings).DeviceId();
    EXPECT_EQ(id.size(), 32u);
    // Each platform is a temporary that is gone at the end of its statement, so this second one
    // has to arrive at the same id by itself.
    EXPECT_EQ(DesktopPlatform(settings).DeviceId(), id);
    // The stored line ends in a newline that is not part of the 32-character id, so reading has to
    // drop it.
    EXPECT_EQ(folder.Read("data/device-id"), id + "\n");

    // Another folder, another device.
    DesktopPlatform::Settings other = settings;
    // Only the folder differs between the two settings, so an id derived from the machine alone
    // would fail here.
    other.dataFolder = folder / "other";
    EXPECT_NE(DesktopPlatform(other).DeviceId(), id);
}

TEST(DesktopPlatformTest, AnUnreadableDeviceIdIsReplacedWithALogLine) {
    engine::LogCapture log;
    testing_support::TempFolder folder;
    folder.Write("device-id", "not an id\n");
    const std::string id = platform::LoadOrMakeDeviceId(folder.Path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(log.Contains("holds no device id"));
    // The second load matches only if the replacement was written over the bad file; otherwise
    // each run would be a new device.
    EXPECT_EQ(platform::LoadOrMakeDeviceId(folder.Path()), id);
}

TEST(DesktopPlatformTest, ADesktopUnlessInTouchMode) {
    DesktopPlatform::Settings settings;
    DesktopPlatform desktop(settings);
    EXPECT_FALSE(desktop.IsMobile());
    EXPECT_EQ(desktop.Kind(), engine::PlatformKind::Desktop);
    EXPECT_FALSE(desktop.DeviceModel().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(desktop.OperatingSystem().rfind("Linux ", 0), 0u);
    settings.touchMode = true;
    EXPECT_TRUE(DesktopPlatform(settings).IsMobile());
}

TEST(DesktopPlatformTest, ShareCopiesTheTextToTheClipboardAndSaysSo) {
    // SDL's dummy video keeps a clipboard of its own, so this needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The driver is chosen during this call, so the variable has to be set before it. The
    // clipboard belongs to the video subsystem, which must be up before Share is called.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::LogCapture log;
    DesktopPlatform desktop({});
    EXPECT_EQ(desktop.Share("Brisvan 2: 타일 https://example.org"), engine::ShareOutcome::Copied);
    // SDL hands back an allocated string that the caller owns, so it is released with SDL_free
    // once compared. The Korean word checks that UTF-8 survives the round trip.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Brisvan 2: 타일 https://example.org");
    SDL_free(text);
    EXPECT_TRUE(log.Contains("copied to the clipboard"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopPlatformTest, OnlyRealRenderNodesCountAsAGpu) {
    // An ordinary folder takes the place of the system's device folder. The files written to it
    // are empty, so the answer can rest only on their names.
    testing_support::TempFolder dri;
    EXPECT_FALSE(platform::HasGpuRenderNode(dri.Path()));
    dri.Write("card0", "");
    EXPECT_FALSE(platform::HasGpuRenderNode(dri.Path())); // a display controller, perhaps without 3D
    dri.Write("renderD128", "");
    EXPECT_TRUE(platform::HasGpuRenderNode(dri.Path()));
    // A folder that does not exist counts as having no GPU and is not an error.
    EXPECT_FALSE(platform::HasGpuRenderNode(dri / "missing"));
}

} // namespace
