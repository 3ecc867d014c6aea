// The desktop's preferences in two files: settings in the config folder, progress in the data
// folder, and an older single file moved over without losing a value however the move ends.
#include "platform/common/SplitPreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "engine/services/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::FilePreferenceStore;
using platform::SplitPreferenceStore;

bool IsSetting(std::string_view key) {
    return key.starts_with("OPTION_");
}

SplitPreferenceStore Open(const testing_support::TempFolder& tmp) {
    return SplitPreferenceStore(std::make_unique<FilePreferenceStore>(tmp / "config", "settings.json"),
                                std::make_unique<FilePreferenceStore>(tmp / "data"), IsSetting);
}

nlohmann::json Parsed(const std::string& text) {
    return nlohmann::json::parse(text.empty() ? "null" : text, nullptr, false);
}

TEST(SplitPreferenceStoreTest, EachKeyGoesToItsFileAndReadsComeBackFromThere) {
    engine::LogCapture log;
    testing_support::TempFolder tmp;
    {
        SplitPreferenceStore store = Open(tmp);
        store.SetInt("OPTION_DARK", 1);
        store.SetInt("SAVED_LEVEL_CL", 9);
        store.SetString("DAILY_YEAR_2027", "ff");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(store.KeysStartingWith(""),
                  (std::vector<std::string>{"DAILY_YEAR_2027", "OPTION_DARK", "SAVED_LEVEL_CL"}));
    }
    EXPECT_EQ(Parsed(tmp.Read("config/settings.json")), Parsed(R"({"OPTION_DARK": 1})"));
    EXPECT_EQ(Parsed(tmp.Read("data/prefs.json")),
              Parsed(R"({"SAVED_LEVEL_CL": 9, "DAILY_YEAR_2027": "ff"})"));
    SplitPreferenceStore again = Open(tmp);
    EXPECT_EQ(again.GetInt("OPTION_DARK", 0), 1);
    EXPECT_EQ(again.GetInt("SAVED_LEVEL_CL", 0), 9);
    again.DeleteKey("OPTION_DARK");
    EXPECT_FALSE(again.HasKey("OPTION_DARK"));
}

// How an older single file can meet the new layout: whole, after a kill between the two writes of
// a move (the settings in both files), or with a settings file that cannot be written.
TEST(SplitPreferenceStoreTest, AnOldSingleFileMovesOverWithNothingLostHoweverTheMoveEnds) {
    engine::LogCapture log;
    const std::string old =
        R"({"OPTION_DARK": 1, "OPTION_SOUND": 0, "SAVED_LEVEL_CL": 7, "TIME_PLAYED": 60})";
    const std::string progress = R"({"SAVED_LEVEL_CL": 7, "TIME_PLAYED": 60})";
    {
        SCOPED_TRACE("a first start");
        testing_support::TempFolder tmp;
        tmp.Write("data/prefs.json", old);
        SplitPreferenceStore store = Open(tmp);
        EXPECT_EQ(Parsed(tmp.Read("config/settings.json")),
                  Parsed(R"({"OPTION_DARK": 1, "OPTION_SOUND": 0})"));
        EXPECT_EQ(Parsed(tmp.Read("data/prefs.json")), Parsed(progress));
        EXPECT_EQ(store.GetInt("OPTION_SOUND", 1), 0);
        EXPECT_TRUE(log.Contains("moved 2 setting(s)"));
    }
    {
        SCOPED_TRACE("killed after the settings were written: the settings file's values win");
        testing_support::TempFolder tmp;
        tmp.Write("data/prefs.json", old);
        tmp.Write("config/settings.json", R"({"OPTION_DARK": 0})"); // changed since
        SplitPreferenceStore store = Open(tmp);
        EXPECT_EQ(Parsed(tmp.Read("config/settings.json")),
                  Parsed(R"({"OPTION_DARK": 0, "OPTION_SOUND": 0})"));
        EXPECT_EQ(Parsed(tmp.Read("data/prefs.json")), Parsed(progress));
        EXPECT_EQ(store.GetInt("OPTION_DARK", 1), 0);
    }
    {
        SCOPED_TRACE("a settings file that cannot be written: everything stays where it was");
        testing_support::TempFolder tmp;
        tmp.Write("data/prefs.json", old);
        std::filesystem::create_directories(tmp / "config" / "settings.json"); // a folder in its place
        SplitPreferenceStore store = Open(tmp);
        EXPECT_EQ(Parsed(tmp.Read("data/prefs.json")), Parsed(old));
        EXPECT_EQ(store.GetInt("OPTION_DARK", 0), 1);
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 7);
        EXPECT_TRUE(log.Contains("the settings stay in")) << log.Lines().back();
    }
}

} // namespace
