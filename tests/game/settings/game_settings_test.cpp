// The settings document: the shipped one read in full, and every way it can be absent or wrong
// ending in the defaults with one log line.
#include <gtest/gtest.h>

#include "content/GameSettings.h"
#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "platform/common/FolderResources.h"

namespace {

using Brisvan::GameSettings;
using Brisvan::LoadGameSettings;

// Turns a whole settings record into text, so one comparison covers all the fields it writes and a
// failure prints both records. The tests load a document from a folder or from memory, then check
// the values together with the captured log, since falling back to the defaults is told apart from
// a good read only by its log line.
std::string Spelled(const GameSettings& s) {
    return engine::WriteRecord(s);
}

TEST(GameSettingsTest, ShippedDocumentReadsCleanlyAndAgreesWithTheDefaults) {
    engine::LogCapture log;
    platform::FolderResources resources(BRISVAN_SOURCE_DIR);
    const GameSettings shipped = LoadGameSettings(&resources);
    // Needed beside the comparison below: a document that failed to load would also give the
    // defaults, but not without a log line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Spelled(shipped), Spelled(GameSettings{}));
    // Spelled out here, so the document and the defaults cannot both change the title unnoticed.
    EXPECT_EQ(shipped.gameTitle, "Brisvan 2");
    // The outward links are the publisher's: shipped unset (their buttons hidden) or set to a real
    // address, never a placeholder nobody answers.
    for (const std::string* link : {&shipped.storeLink, &shipped.otherAppsLink, &shipped.contactPage,
                                    &shipped.feedbackAddress, &shipped.homepage}) {
        // An unset link is an empty string, in which both searches find nothing, so it passes.
        EXPECT_EQ(link->find("example."), std::string::npos) << *link;
        EXPECT_EQ(link->find_first_of(" \t\n"), std::string::npos) << *link;
    }
    EXPECT_EQ(shipped.leaderboards.IdOf("Classic"), "brisvan2.classic");
    EXPECT_EQ(engine::WriteRecord(shipped.ads), engine::WriteRecord(Orvik::AdMob::AdMobSettings::Shipped()));
}

TEST(GameSettingsTest, ABrokenSectionKeepsOnlyThatSectionAtItsDefaults) {
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    engine::MemoryResources resources;
    // Both sections are valid JSON with a value of the wrong type, so the parse succeeds and each
    // section fails by itself.
    resources.Add("Settings/game.json", R"({"gameTitle": "Kept", "leaderboards": {"boards": 3},
        "ads": {"BannerList": "none"}})");
    const GameSettings s = LoadGameSettings(&resources);
    EXPECT_EQ(s.gameTitle, "Kept");
    EXPECT_EQ(s.leaderboards.IdOf("Classic"), "brisvan2.classic");
    EXPECT_EQ(s.ads.BannerList.size(), 0u); // the record's defaults, as the ads reader gives them
    EXPECT_TRUE(log.Contains("leaderboards.boards"));
    EXPECT_TRUE(log.Contains("Ad settings not read"));
}

TEST(GameSettingsTest, DocumentValuesOverrideAndAbsentKeysKeepTheirDefaults) {
    engine::LogCapture log;
    engine::MemoryResources resources;
    resources.Add("Settings/game.json", R"({"gameTitle": "Test", "audio": {"poolSize": 3}})");
    const GameSettings s = LoadGameSettings(&resources);
    EXPECT_EQ(s.gameTitle, "Test");
    EXPECT_EQ(s.audio.poolSize, 3);
    // The document leaves this key out, so the value has to come from the defaults.
    EXPECT_EQ(s.storeLink, GameSettings{}.storeLink);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameSettingsTest, EveryBadDocumentIsOneLogLineAndTheDefaults) {
    struct Case {
        const char* what;
        const char* text; // nullptr: no document
        const char* logged;
        int poolSize;
    };
    // The expected pool size is 8 in all rows, because a bad size is replaced by the default and
    // not clamped: 0 does not become 1, and 500 does not become 32.
    const Case cases[] = {
        {"missing", nullptr, "no Settings/game", 8},
        {"broken text", R"({"gameTitle": )", "Settings/game", 8},
        {"wrong shape", R"([1, 2])", "Settings/game", 8},
        {"wrong field type", R"({"gameTitle": "X", "audio": {"poolSize": "many"}})", "audio.poolSize", 8},
        {"pool of none", R"({"gameTitle": "X", "audio": {"poolSize": 0}})", "outside 1..32", 8},
        {"pool too large", R"({"audio": {"poolSize": 500}})", "outside 1..32", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the count of one line below belongs to that case alone.
        engine::LogCapture log;
        engine::MemoryResources resources;
        if (c.text) resources.Add("Settings/game.json", c.text);
        const GameSettings s = LoadGameSettings(&resources);
        // Must stop the test on failure, as the next check reads the first line and there might be
        // none.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
        EXPECT_EQ(s.audio.poolSize, c.poolSize);
        EXPECT_EQ(s.storeLink, GameSettings{}.storeLink);
    }
    engine::LogCapture log;
    // A null resource store is accepted and ends like a missing document.
    EXPECT_EQ(Spelled(LoadGameSettings(nullptr)), Spelled(GameSettings{}));
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
