// A runtime's services are never missing: a part the backend leaves out, or takes back, is the
// runtime's null form, and the null forms do nothing harmful and say once what is missing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/core/NullServices.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace {

long Count(const engine::LogCapture& log, std::string_view fragment) {
    long n = 0;
    for (const std::string& line : log.Lines())
        n += line.find(fragment) != std::string::npos;
    return n;
}

TEST(ServicesTest, ARuntimeBuiltWithNoPartsRunsOnItsNullForms) {
    engine::LogCapture log;
    engine::Runtime rt;
    const engine::Services& s = rt.GetServices();

    s.Prefs().SetInt("LEVEL", 7);
    EXPECT_EQ(s.Prefs().GetInt("LEVEL", 1), 1); // nothing is kept
    EXPECT_FALSE(s.Prefs().HasKey("LEVEL"));
    EXPECT_TRUE(s.Prefs().Flush());
    EXPECT_FALSE(s.Resources().LoadText("Localization/en"));
    EXPECT_FALSE(s.Platform().IsMobile());
    EXPECT_FALSE(s.Platform().OpenURL("https://example.org"));
    EXPECT_EQ(s.Platform().Share("hello"), engine::ShareOutcome::Failed);
    EXPECT_EQ(s.Text("Comment_Share"), "Comment_Share");
    EXPECT_FALSE(s.Haptics().Initialize());
    EXPECT_FALSE(s.GameServices().IsInitialized());
    bool reported = true;
    s.GameServices().ReportScore("board", 3, [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported);
    EXPECT_EQ(s.Ads().CreateInterstitialAd("unit"), nullptr);
    bool started = false;
    s.Ads().Initialize([&] { started = true; });
    const engine::VoiceId voice = s.Audio().CreateVoice();
    EXPECT_FALSE(s.Audio().IsPlaying(voice));
    rt.Frame(1.0 / 60); // draws with no renderer
    EXPECT_FALSE(started);

    // Each missing part the player would notice says so, once.
    s.Prefs().GetInt("LEVEL", 1);
    s.Haptics().Release();
    EXPECT_EQ(Count(log, "No preference store"), 1);
    EXPECT_EQ(Count(log, "No haptics"), 1);
    EXPECT_EQ(Count(log, "No ads SDK"), 1);
}

TEST(ServicesTest, TheBackendsPartIsUsedAndTakingItBackRestoresTheNullForm) {
    engine::LogCapture log;
    engine::MemoryPreferenceStore store;
    engine::Runtime rt({.prefs = &store});
    rt.GetServices().Prefs().SetInt("LEVEL", 7);
    EXPECT_EQ(store.GetInt("LEVEL", 0), 7);

    rt.GetServices().SetPrefs(nullptr);
    EXPECT_EQ(rt.GetServices().Prefs().GetInt("LEVEL", 1), 1);
    rt.GetServices().Prefs().SetInt("LEVEL", 9);
    EXPECT_EQ(store.GetInt("LEVEL", 0), 7); // the store is no longer the runtime's

    rt.GetServices().SetPrefs(&store);
    EXPECT_EQ(rt.GetServices().Prefs().GetInt("LEVEL", 0), 7);
}

TEST(ServicesTest, TextIsTheLocalisedTextOrTheKey) {
    engine::LogCapture log;
    engine::MemoryResources resources;
    resources.Add("Localization/en.json", R"({"Comment_Share": "Play [0]!"})");
    engine::Localization texts(&resources, "en");
    engine::Runtime rt({.resources = &resources, .localization = &texts});
    EXPECT_EQ(rt.GetServices().Text("Comment_Share"), "Play [0]!");
    EXPECT_EQ(rt.GetServices().Text("Comment_Nowhere"), "Comment_Nowhere");
    rt.GetServices().SetTexts(nullptr);
    EXPECT_EQ(rt.GetServices().Text("Comment_Share"), "Comment_Share");
}

// The null forms belong to their runtime: a second runtime says again what it lacks.
TEST(ServicesTest, EachRuntimeOwnsItsNullForms) {
    engine::LogCapture log;
    {
        engine::Runtime first;
        first.GetServices().Haptics().Initialize();
    }
    engine::Runtime second;
    second.GetServices().Haptics().Initialize();
    EXPECT_EQ(Count(log, "No haptics"), 2);
}

} // namespace
