/*
 * Checks how text is looked up by key: first in the table of the chosen language, then in the
 * English one, and last the key itself is returned. The fixture fills an in-memory resource store
 * with an English and a partial Korean table, and captures the log so tests can count the lines a
 * bad table causes. Each test builds its Localization after adding its tables.
 */
#include <gtest/gtest.h>

#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        engine::Log::SetQuiet(true);
        res.Add("Localization/en.json", R"({"Comment_Share": "Play [0]!", "Comment_RetryLevel": "Retry?"})");
        // Leaves out Comment_RetryLevel, so a Korean lookup of it has to reach the English table.
        res.Add("Localization/ko.json", R"({"Comment_Share": "[0] 해보세요!"})");
    }
    engine::MemoryResources res;
    engine::LogCapture log;
};

TEST_F(LocalizationTest, DeviceLanguageThenEnglishThenTheKey) {
    platform::HeadlessPlatform device({.language = "ko"});
    const engine::Localization loc(&res, &device);
    EXPECT_EQ(loc.Language(), "ko");
    EXPECT_EQ(loc.Get("Comment_Share"), "[0] 해보세요!");
    EXPECT_EQ(loc.Get("Comment_RetryLevel"), "Retry?");
    EXPECT_EQ(loc.Get("Comment_Nowhere"), "Comment_Nowhere");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationTest, MissingOrBrokenTablesFallThroughWithOneLine) {
    struct Case {
        const char* language;
        const char* table; // the device table's text, or none
        const char* line;
    };
    // One case per way to fail: no table, JSON cut off after the colon, and valid JSON whose root
    // is an array.
    const Case cases[] = {
        {"fr", nullptr, "no table Localization/fr"},
        {"ja", "{\"Comment_Share\": ", "Localization/ja is not valid JSON"},
        {"de", "[\"Comment_Share\"]", "Localization/de is not a JSON object"},
    };
    for (const auto& c : cases) {
        if (c.table) res.Add(std::string("Localization/") + c.language, c.table);
        // Drops the previous case's line, so the count below covers this table alone.
        log.Clear();
        const engine::Localization loc(&res, c.language);
        EXPECT_EQ(loc.Get("Comment_Share"), "Play [0]!") << c.language;
        ASSERT_EQ(log.Lines().size(), 1u) << c.language;
        EXPECT_NE(log.Lines()[0].find(c.line), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(LocalizationTest, EntriesThatAreNotTextAreSkipped) {
    res.Add("Localization/es", R"({"Comment_Share": 5, "Comment_RetryLevel": "¿Otra vez?"})");
    const engine::Localization loc(&res, "es");
    EXPECT_EQ(loc.Get("Comment_Share"), "Play [0]!");
    EXPECT_EQ(loc.Get("Comment_RetryLevel"), "¿Otra vez?");
    EXPECT_TRUE(log.Contains("Comment_Share"));
}

// A table gone wrong whole is still one readable line: the first keys named, the rest counted.
TEST_F(LocalizationTest, ManyEntriesThatAreNotTextAreOneShortLine) {
    std::string table = "{";
    // The 400 keys alone come to about 9,500 characters, so the line stays under 1000 only by
    // naming 12 and counting the other 388.
    for (int i = 0; i < 400; ++i)
        table += (i ? ", \"" : "\"") + std::string("Key_With_A_Long_Name_") + std::to_string(i) + "\": 1";
    res.Add("Localization/es", table + "}");
    const engine::Localization loc(&res, "es");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].size(), 1000u);
    EXPECT_NE(log.Lines()[0].find("and 388 more"), std::string::npos) << log.Lines()[0];
}

TEST_F(LocalizationTest, NoServicesMeansEnglishAndKeys) {
    // The cast selects the constructor taking a platform rather than the one taking a language.
    const engine::Localization loc(nullptr, static_cast<const engine::IPlatform*>(nullptr));
    EXPECT_EQ(loc.Language(), "en");
    EXPECT_EQ(loc.Get("Comment_Share"), "Comment_Share");
}

} // namespace
