/*
 * Tests a preference store that keeps typed values in memory and writes them to one JSON file on
 * Flush. Most tests follow the same path: put a file or a block in the temporary folder, build a
 * store, which reads the file at once, change values, flush, then build a second store on the same
 * folder to stand for a restart. Damaged, unreadable, unwritable and nearly full files each get a
 * test of what is kept, what is logged and whether saving still works. Log lines are counted
 * exactly, so cases that share a test clear the log first.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/services/Log.h"
#include "platform/common/FilePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::FilePreferenceStore;
using testing_support::TempFolder;

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and log
// capture.
class FilePreferenceStoreTest : public ::testing::Test {
protected:
    FilePreferenceStoreTest() { engine::Log::SetQuiet(true); }
    // Two levels below the temporary root, and not created here: a test can see the store make the
    // folder, or block it by putting a file at "data".
    fs::path Folder() const { return tmp / "data/brisvan2"; }
    fs::path File() const { return Folder() / FilePreferenceStore::kFileName; }
    // Matches by prefix because the rest of the name varies. The iterator throws if the folder is
    // missing, so call this only once something has created it.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(Folder()))
            if (e.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(e.path());
        return found;
    }

    TempFolder tmp;
    engine::LogCapture log;
};

TEST_F(FilePreferenceStoreTest, ValuesKeepTheirKindAcrossARestart) {
    {
        FilePreferenceStore store(Folder()); // the folder does not exist yet
        store.SetInt("SAVED_LEVEL_CL", 42);
        store.SetInt("MIN", INT_MIN);
        store.SetInt("MAX", INT_MAX);
        // 0.1 has no exact binary form, and the check after the restart is for equality, so the
        // text must carry enough digits to give back the same float.
        store.SetFloat("VOLUME", 0.1f);
        // Has to reach the file as 3.0, not 3: the kind is told from the JSON number, and an int
        // would not read back as a float.
        store.SetFloat("WHOLE", 3.0f);
        store.SetString("NAME", "브리즈 \"2\"\n");
        store.SetInt("GONE", 1);
        store.DeleteKey("GONE");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_FALSE(fs::exists(File().string() + FilePreferenceStore::kTempSuffix));

    const auto onDisk = nlohmann::json::parse(tmp.Read("data/brisvan2/prefs.json"));
    EXPECT_TRUE(onDisk["SAVED_LEVEL_CL"].is_number_integer());
    EXPECT_TRUE(onDisk["WHOLE"].is_number_float());

    FilePreferenceStore store(Folder());
    EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 42);
    EXPECT_EQ(store.GetInt("MIN", 0), INT_MIN);
    EXPECT_EQ(store.GetInt("MAX", 0), INT_MAX);
    EXPECT_EQ(store.GetFloat("VOLUME", 0), 0.1f);
    EXPECT_EQ(store.GetFloat("WHOLE", 0), 3.0f);
    EXPECT_EQ(store.GetInt("WHOLE", -1), 3) << "a whole float reads as an int";
    EXPECT_EQ(store.GetFloat("SAVED_LEVEL_CL", -1), -1) << "an int is not read as a float";
    EXPECT_EQ(store.GetString("NAME", ""), "브리즈 \"2\"\n");
    EXPECT_FALSE(store.HasKey("GONE"));
    EXPECT_EQ(log.Lines().size(), 1u) << "the int read as a float, said once";
}

TEST_F(FilePreferenceStoreTest, AGetterDoesNotCreateTheKey) {
    {
        FilePreferenceStore store(Folder());
        EXPECT_EQ(store.GetInt("OPTION_MUSIC", 1), 1);
        EXPECT_EQ(store.GetString("S", "d"), "d");
        EXPECT_FALSE(store.HasKey("OPTION_MUSIC"));
        // Asks again with another default: had the first call stored its 1, this would return 1
        // and not 0.
        EXPECT_EQ(store.GetInt("OPTION_MUSIC", 0), 0);
        // Gives the flush a value to write, so the second store reads a real file that lacks the
        // two keys.
        store.SetInt("OTHER", 1);
        ASSERT_TRUE(store.Flush());
    }
    FilePreferenceStore store(Folder());
    EXPECT_FALSE(store.HasKey("OPTION_MUSIC"));
    EXPECT_FALSE(store.HasKey("S"));
}

TEST_F(FilePreferenceStoreTest, ValuesAFileCannotHoldAreRefused) {
    FilePreferenceStore store(Folder());
    // A good value goes in first, to show that a refused one leaves it in place. JSON has no NaN
    // or infinity, and its strings must be valid UTF-8, which neither "\xff\xfe" nor a lone "\xc3"
    // is; the four refusals log a line each.
    store.SetFloat("F", 0.5f);
    store.SetFloat("F", NAN);
    store.SetFloat("F", INFINITY);
    store.SetString("S", "\xff\xfe");
    store.SetInt("\xc3", 1);
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(store.GetFloat("F", 0), 0.5f);
    EXPECT_FALSE(store.HasKey("S"));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(Folder()).GetFloat("F", 0), 0.5f);
}

TEST_F(FilePreferenceStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Cut short, empty, two valid JSON texts that are not objects, and bytes that are not UTF-8:
    // all are treated alike.
    const char* broken[] = {"{\"SAVED_LEVEL_CL\": 4", "", "[1, 2]", "\"text\"", "\xff\xfe{}"};
    for (const char* text : broken) {
        // Also removes the file set aside by the case before, so the count of one below belongs to
        // this case.
        fs::remove_all(Folder());
        tmp.Write("data/brisvan2/prefs.json", text);
        log.Clear();
        FilePreferenceStore store(Folder());
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 0) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_NE(log.Lines()[0].find("moved aside"), std::string::npos) << log.Lines()[0];

        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(tmp.Read(fs::relative(aside[0], tmp.Path())), text) << "kept as it was";
        EXPECT_FALSE(fs::exists(File()));

        store.SetInt("SAVED_LEVEL_CL", 5);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(FilePreferenceStore(Folder()).GetInt("SAVED_LEVEL_CL", 0), 5);
        EXPECT_EQ(SetAside().size(), 1u);
    }
}

// A value the store cannot use is logged by its key, and the file as it was is kept aside before
// the first write that would leave it out; the progress the game writes then goes on as usual.
TEST_F(FilePreferenceStoreTest, ValuesOfNoUseAreLoggedAndKeptAsideBeforeAWriteDropsThem) {
    // An int may be stored as a float if it is whole and in range: 5.0 reads as 5, but 5.5 does
    // not. -0.5 would truncate to 0, the same as the default, so only the log shows it was
    // refused. 3000000000 is above INT_MAX, 2147483647. In the row with OPTION_X the level itself
    // is good, and the other keys alone cause the file to be kept aside.
    const struct {
        const char* text;
        int read;        // GetInt("SAVED_LEVEL_CL", 0)
        const char* bad; // the key logged, or nothing
    } cases[] = {
        {R"({"SAVED_LEVEL_CL": "5"})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": 5.5})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": -0.5})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": 3000000000})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": 3000000000.0})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": true})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": null})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": {"v": 5}})", 0, "SAVED_LEVEL_CL"},
        {R"({"SAVED_LEVEL_CL": 4, "OPTION_X": [1], "F": 1e300})", 4, "OPTION_X"},
        {R"({"SAVED_LEVEL_CL": 5.0})", 5, nullptr},
        {R"({"SAVED_LEVEL_CL": -2147483648.0})", INT_MIN, nullptr},
        {R"({"SAVED_LEVEL_CL": 5})", 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(Folder());
        tmp.Write("data/brisvan2/prefs.json", c.text);
        log.Clear();
        FilePreferenceStore store(Folder());
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), c.read);
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), c.read);
        if (c.bad) {
            EXPECT_TRUE(log.Contains(c.bad));
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        }
        // Taken before the write, so the line about the file kept aside can be told from those
        // about bad values.
        const std::size_t readLines = log.Lines().size();
        EXPECT_LE(readLines, 3u) << "once by key, not once a read";

        // What clearing the next level does: raise the progress and flush.
        const int next = std::max(c.read, 0) + 1;
        if (store.GetInt("SAVED_LEVEL_CL", 0) < next) store.SetInt("SAVED_LEVEL_CL", next);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(FilePreferenceStore(Folder()).GetInt("SAVED_LEVEL_CL", 0), next);
        const auto aside = SetAside();
        if (c.bad) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(tmp.Read(fs::relative(aside[0], tmp.Path())), c.text) << "kept as it was";
            EXPECT_EQ(log.Lines().size(), readLines + 1) << "one line says where it went";
        } else {
            EXPECT_TRUE(aside.empty()) << "nothing of use was left out";
        }
        store.SetInt("SAVED_LEVEL_CL", next + 1);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(SetAside().size(), aside.size()) << "kept aside once, before the first write";
    }
}

// Replacing or deleting a usable value on purpose is no loss, even where the kind changes: the
// level is 2.0 in the file and is set as the int 3.
TEST_F(FilePreferenceStoreTest, AFloatKeyRewrittenAsAFloatKeepsNothingAside) {
    tmp.Write("data/brisvan2/prefs.json", R"({"VOLUME": 0.5, "NAME": "x", "SAVED_LEVEL_CL": 2.0})");
    FilePreferenceStore store(Folder());
    store.SetFloat("VOLUME", 0.25f);
    store.SetString("NAME", "y");
    store.SetInt("SAVED_LEVEL_CL", 3);
    store.DeleteKey("NAME");
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(SetAside().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// A read that fails is trouble with the device, not the text: the file stays where it is, the
// run plays with defaults, and nothing is written over it. A folder in the file's place fails
// its read (EISDIR) even for root.
TEST_F(FilePreferenceStoreTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    fs::create_directories(File() / "inside");
    FilePreferenceStore store(Folder());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot be read"), std::string::npos) << log.Lines()[0];
    // Saving is off from the start, before any write is tried; the flush below then fails without
    // a second log line.
    EXPECT_FALSE(store.CanSave());
    EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 0);
    store.SetInt("SAVED_LEVEL_CL", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 3) << "plays on in memory";
    EXPECT_TRUE(fs::is_directory(File() / "inside")) << "left where it is";
    EXPECT_TRUE(SetAside().empty());
    EXPECT_FALSE(fs::exists(File().string() + FilePreferenceStore::kTempSuffix));
    EXPECT_EQ(log.Lines().size(), 1u) << "said once";
}

// Tests run as root, which ignores file permissions, so a failing write is made by putting a
// folder where the temporary file goes; the read-only folder case runs only for other users.
TEST_F(FilePreferenceStoreTest, AFailedWriteLogsKeepsTheOldFileAndIsRetried) {
    // Each case blocks writing and later undoes it. The lambdas capture nothing, which lets them
    // convert to plain function pointers, so the folder is passed in.
    struct Case {
        const char* name;
        void (*block)(const fs::path& folder);
        void (*unblock)(const fs::path& folder);
    };
    const Case cases[] = {
        {"temporary path taken by a folder",
         [](const fs::path& folder) { fs::create_directories(folder / "prefs.json.tmp/x"); },
         [](const fs::path& folder) { fs::remove_all(folder / "prefs.json.tmp"); }},
        {"read-only folder",
         [](const fs::path& folder) {
             fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
         },
         [](const fs::path& folder) {
             fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
         }},
    };
    for (const auto& c : cases) {
        if (std::string_view(c.name) == "read-only folder" && geteuid() == 0) continue;
        fs::remove_all(Folder());
        FilePreferenceStore store(Folder());
        // A good save comes first, so there is an old file whose bytes can be compared after the
        // failed write.
        store.SetInt("SAVED_LEVEL_CL", 1);
        ASSERT_TRUE(store.Flush());
        const std::string before = tmp.Read("data/brisvan2/prefs.json");

        c.block(Folder());
        log.Clear();
        store.SetInt("SAVED_LEVEL_CL", 2);
        EXPECT_FALSE(store.Flush()) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(tmp.Read("data/brisvan2/prefs.json"), before) << c.name;
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 2) << c.name;
        EXPECT_FALSE(store.CanSave()) << c.name;

        c.unblock(Folder());
        // Nothing is set between the two flushes, so the failed one must have left the change
        // pending; otherwise the restart below would read 1, not 2.
        EXPECT_TRUE(store.Flush()) << c.name;
        EXPECT_TRUE(store.CanSave()) << c.name;
        EXPECT_EQ(FilePreferenceStore(Folder()).GetInt("SAVED_LEVEL_CL", 0), 2) << c.name;
    }
}

TEST_F(FilePreferenceStoreTest, AFolderThatCannotExistLogsAndNeverCrashes) {
    // With a file at "data", the folder below it cannot be made: the start logs one line and the
    // flush a second, while the value stays in memory.
    tmp.Write("data", "a regular file where the folder's parent should be");
    FilePreferenceStore store(Folder());
    EXPECT_EQ(log.Lines().size(), 1u);
    store.SetInt("SAVED_LEVEL_CL", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 3);
}

} // namespace

namespace {

// A store's text `margin` bytes short of what a start reads.
std::string NearTheLimit(std::size_t margin) {
    // The frame is 16 bytes, the whole text with an empty value. With a limit of 1048576 and a
    // margin of 10, the padding is 1048550 bytes and the text 1048566. Margin and frame together
    // must not exceed the limit, or the unsigned subtraction wraps.
    const std::string frame = "{\n  \"PAD\": \"\"\n}\n";
    return "{\n  \"PAD\": \"" + std::string(platform::kSavedFileLimit - margin - frame.size(), 'x') +
           "\"\n}\n";
}

} // namespace

// A clear on a store close to the reader's limit must not write a file the next start refuses:
// the file stays as it was, the values play on in memory, and the store says it cannot save.
TEST_F(FilePreferenceStoreTest, AWriteNeverOutgrowsWhatAStartReads) {
    const std::string near = NearTheLimit(10);
    tmp.Write("data/brisvan2/prefs.json", near);
    {
        FilePreferenceStore store(Folder());
        ASSERT_EQ(store.GetString("PAD", "").size(), near.size() - 16);
        // The key's name alone is 14 characters, more than the 10 bytes left, so the new text
        // cannot fit.
        store.SetInt("SAVED_LEVEL_CL", 5);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.CanSave());
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 5);
        EXPECT_TRUE(log.Contains("more than the 1048576")) << testing::PrintToString(log.Lines());
        store.DeleteKey("PAD"); // room again: the next flush writes
        EXPECT_TRUE(store.Flush());
    }
    FilePreferenceStore again(Folder());
    EXPECT_EQ(again.GetInt("SAVED_LEVEL_CL", 0), 5);
    // The log was never cleared, so this covers both starts: neither found the file too large.
    EXPECT_FALSE(log.Contains("larger than"));
}
