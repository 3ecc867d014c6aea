/*
 * Checks how text resources are found by name, from a folder on disk and from memory. Each test
 * writes files or adds entries, loads them by name, and reads the captured log to tell a quiet
 * miss from a refusal or an error. Both sources are held to the same name lookup, refusals and
 * size limit.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "platform/common/FolderResources.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

class FolderResourcesTest : public ::testing::Test {
protected:
    FolderResourcesTest() { engine::Log::SetQuiet(true); }
    TempFolder tmp;
    // Declared after tmp because it needs the folder's path when it is constructed. The root is a
    // subfolder, which leaves room beside it for files that must stay out of reach.
    platform::FolderResources res{tmp / "root"};
    engine::LogCapture log;
};

TEST_F(FolderResourcesTest, NamesAreTriedAsGivenThenJsonThenTxt) {
    tmp.Write("root/LevelData/classicinfo.json", "json");
    tmp.Write("root/LevelData/classicinfo.txt", "txt");
    tmp.Write("root/notes.txt", "notes");
    tmp.Write("root/exact", "exact");
    tmp.Write("root/exact.json", "not this");
    tmp.Write("root/doc.json", "doc"); // and a folder "doc", which is no text
    std::filesystem::create_directories(tmp / "root/doc");

    EXPECT_EQ(res.LoadText("LevelData/classicinfo"), "json");
    EXPECT_EQ(res.LoadText("LevelData/classicinfo.txt"), "txt");
    EXPECT_EQ(res.LoadText("notes"), "notes");
    // The name as given wins, even though a .json file of the same name exists.
    EXPECT_EQ(res.LoadText("exact"), "exact");
    EXPECT_EQ(res.LoadText("doc"), "doc");
    EXPECT_EQ(res.LoadText("missing"), std::nullopt);
    // A missing name is an ordinary result and leaves no line, unlike the refusals in the next
    // test.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FolderResourcesTest, NamesThatCouldLeaveTheRootAreRefusedWithALogLine) {
    // Most of these would reach a real file if the root were simply joined with the name.
    tmp.Write("x", "outside");
    // Lies where "../x" would lead once .json is added, so a check made on the bare name alone
    // would not go unnoticed.
    tmp.Write("x.json", "outside");
    tmp.Write("root/a/b", "inside");
    struct Case {
        std::string name;
        std::string shown; // as the log line names it
    };
    const Case cases[] = {{"../x", "../x"},
                          {"/etc/passwd", "/etc/passwd"},
                          {"a//b", "a//b"},
                          {"a\\b", "a\\b"},
                          {"a/./b", "a/./b"},
                          {"./a/b", "./a/b"},
                          {"a/../a/b", "a/../a/b"},
                          {"a/b/", "a/b/"},
                          {"", ""},
                          {"..", ".."},
                          {std::string("a/b\0.json", 9), "a/b\\x00.json"}};
    // The last name is built with its length of 9, which keeps the zero byte and what follows it;
    // cut off at that byte it would be a/b, which exists. The log shows the byte as \x00.
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(res.LoadText(c.name), std::nullopt) << c.shown;
        ASSERT_EQ(log.Lines().size(), 1u) << c.shown;
        EXPECT_TRUE(log.Contains("refused the name \"" + c.shown + "\"")) << log.Lines()[0];
    }
    // The file behind several of the refused names does load under its plain name, so it was the
    // names that were refused.
    EXPECT_EQ(res.LoadText("a/b"), "inside");
}

TEST_F(FolderResourcesTest, ATextLargerThanItsReaderTakesIsAnErrorWithALogLine) {
    tmp.Write("root/level.json", "0123456789");
    // The limit is inclusive: ten bytes pass at 10 and fail at 9.
    EXPECT_EQ(res.LoadText("level", 10), "0123456789");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(res.LoadText("level", 9), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("level.json: it is larger than 9 bytes")) << log.Lines()[0];

    engine::MemoryResources memory;
    memory.Add("level.json", "0123456789");
    log.Clear();
    EXPECT_EQ(memory.LoadText("level", 10), "0123456789");
    EXPECT_EQ(memory.LoadText("level", 9), std::nullopt);
    // Comparing the whole log also shows that the successful load before it wrote nothing.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Resources: cannot read level.json: it is larger than 9 bytes"});
}

TEST(ResourceName, PlainRelativeNamesPass) {
    // Dots are fine inside a part or as three in a row; the refused parts are exactly "." and
    // "..".
    for (const char* name : {"LevelData/Classic/12", "a", "a.b/c..d", "...", "Localization/ko"})
        EXPECT_TRUE(engine::IsSafeResourceName(name)) << name;
}

TEST(MemoryResources, SharesTheLookupAndTheRefusal) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    engine::MemoryResources res;
    res.Add("Localization/en.json", "{}");
    EXPECT_EQ(res.LoadText("Localization/en"), "{}");
    EXPECT_EQ(res.LoadText("../Localization/en.json"), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
