// The ad settings read from JSON: absent lists are empty, enumerations are their numbers, and a
// document of the wrong shape gives the record's defaults with one line saying why.
#include "utility/admob/AdMobSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/Json.h"
#include "engine/services/Log.h"

namespace {

using namespace Orvik::AdMob;

// The capture opens before parsing, so the empty log at the end shows that absent lists, an entry
// without an iOS id and an empty banner entry are all accepted without complaint. Enumerations
// arrive as numbers: ChildTag 1 reads as True, AdPosition 5 as BottomRight and AdSize 4 as
// SmartBanner.
TEST(AdMobSettings, AFullDocumentFillsEveryFieldAndAbsentListsAreEmpty) {
    engine::LogCapture log;
    // The string_view cast selects reading from text; the section test below hands the same
    // function an already parsed value.
    const AdMobSettings s = AdMobSettings::FromJson(std::string_view(R"({
        "IsAutoLoad": false, "AutoLoadDelay": 2.5, "ChildTag": 1, "IsTestMode": true,
        "TestDeviceIds": ["A1", "B2"],
        "BannerList": [{"Name": "Top", "UnitId": {"Android": "and-b", "IOS": "ios-b"},
                        "AdPosition": 5, "AdSize": 4}, {}],
        "RewardVideoList": [{"UnitId": {"Android": "and-v"}}]})"));
    EXPECT_FALSE(s.IsAutoLoad);
    EXPECT_FLOAT_EQ(s.AutoLoadDelay, 2.5f);
    EXPECT_EQ(s.ChildTag, TagForChildType::True);
    EXPECT_TRUE(s.IsTestMode);
    EXPECT_EQ(s.TestDeviceIds, (std::vector<std::string>{"A1", "B2"}));
    // The empty object still counts as an entry. The assert ends the test here on a wrong size,
    // before the indexing below could run past the list.
    ASSERT_EQ(s.BannerList.size(), 2u);
    EXPECT_EQ(s.BannerList[0].Name, "Top");
    EXPECT_EQ(s.BannerList[0].UnitId.Android, "and-b");
    EXPECT_EQ(s.BannerList[0].UnitId.IOS, "ios-b");
    EXPECT_EQ(s.BannerList[0].AdPosition, BannerPosition::BottomRight);
    EXPECT_EQ(s.BannerList[0].AdSize, BannerType::SmartBanner);
    // An empty entry is all defaults.
    EXPECT_EQ(s.BannerList[1].Name, "Default");
    EXPECT_EQ(s.BannerList[1].AdPosition, BannerPosition::Top);
    EXPECT_EQ(s.BannerList[1].AdSize, BannerType::Banner);
    // This entry gives nothing but an Android id, so its Name has to come from the entry's own
    // default.
    ASSERT_EQ(s.RewardVideoList.size(), 1u);
    EXPECT_EQ(s.RewardVideoList[0].Name, "Default");
    EXPECT_EQ(s.RewardVideoList[0].UnitId.Android, "and-v");
    EXPECT_TRUE(s.InterstitialList.empty());
    EXPECT_TRUE(s.RewardInterstitialList.empty());
    EXPECT_TRUE(log.Lines().empty());
}

// The scalar defaults here all differ from the values in the full document above, so that test
// cannot pass on fields that were never read.
TEST(AdMobSettings, AnEmptyDocumentGivesTheRecordDefaults) {
    const AdMobSettings s = AdMobSettings::FromJson(std::string_view("{}"));
    EXPECT_TRUE(s.IsAutoLoad);
    EXPECT_FLOAT_EQ(s.AutoLoadDelay, 5.0f);
    EXPECT_EQ(s.ChildTag, TagForChildType::Unspecified);
    EXPECT_FALSE(s.IsTestMode);
    EXPECT_TRUE(s.TestDeviceIds.empty());
    EXPECT_TRUE(s.BannerList.empty());
    EXPECT_TRUE(s.RewardVideoList.empty());
}

// Reading is all or nothing: the first case holds a valid banner entry beside the bad IsAutoLoad,
// and the banner list still comes back empty.
TEST(AdMobSettings, AWrongShapeIsOneLineAndTheDefaults) {
    const struct {
        const char* text;
        // A path from the document root, with list positions in brackets. It is empty when the
        // root itself is wrong or the text does not parse; searching for an empty string succeeds,
        // so those cases check just the message prefix.
        const char* where; // the field the line names
    } cases[] = {
        {R"({"IsAutoLoad": "yes", "BannerList": [{}]})", "IsAutoLoad"},
        {R"({"BannerList": {"Name": "Default"}})", "BannerList"},
        {R"({"BannerList": [{"AdPosition": "Top"}]})", "BannerList[0].AdPosition"},
        {R"({"RewardVideoList": [{"UnitId": "id"}]})", "RewardVideoList[0].UnitId"},
        {R"({"TestDeviceIds": [1]})", "TestDeviceIds[0]"},
        {R"([1, 2])", ""},
        {R"({"IsAutoLoad": )", ""},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the line count per document.
        engine::LogCapture log;
        const AdMobSettings s = AdMobSettings::FromJson(std::string_view(c.text));
        EXPECT_TRUE(s.IsAutoLoad) << c.text;
        EXPECT_TRUE(s.BannerList.empty()) << c.text;
        EXPECT_TRUE(s.RewardVideoList.empty()) << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_NE(log.Lines()[0].find("Orv:: Ad settings not read"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.where), std::string::npos) << log.Lines()[0];
    }
}

// ChildTag 0 reads as False, which differs from the default Unspecified, so the value must have
// come from the nested object.
TEST(AdMobSettings, ASectionOfALargerDocumentReadsTheSame) {
    const auto document =
        nlohmann::json::parse(R"({"title": "x", "ads": {"ChildTag": 0, "IsAutoLoad": false}})");
    const AdMobSettings s = AdMobSettings::FromJson(document.at("ads"));
    EXPECT_EQ(s.ChildTag, TagForChildType::False);
    EXPECT_FALSE(s.IsAutoLoad);
}

// The game hides the banner "Default" and offers the rewarded video "None"; the shipped settings
// must carry both, and survive being written out and read back (the settings file is that text).
TEST(AdMobSettings, TheShippedSettingsCarryTheUnitsTheGameAddresses) {
    const AdMobSettings shipped = AdMobSettings::Shipped();
    // Going through text checks writer and reader together: a field they treat differently shows
    // up below.
    const AdMobSettings s = AdMobSettings::FromJson(std::string_view(engine::WriteRecord(shipped)));
    ASSERT_EQ(s.BannerList.size(), 1u);
    EXPECT_EQ(s.BannerList[0].Name, "Default");
    EXPECT_FALSE(s.BannerList[0].UnitId.Android.empty());
    ASSERT_EQ(s.RewardVideoList.size(), 1u);
    EXPECT_EQ(s.RewardVideoList[0].Name, "None");
    EXPECT_FALSE(s.RewardVideoList[0].UnitId.Android.empty());
    EXPECT_TRUE(s.InterstitialList.empty());
    EXPECT_TRUE(s.RewardInterstitialList.empty());
    // Comparing the written text covers every field WriteRecord emits, including those not checked
    // one by one above.
    EXPECT_EQ(engine::WriteRecord(s), engine::WriteRecord(shipped));
}

} // namespace
