// The preference store kept as one text in a storage of text (the browser's): the document the
// desktop writes, read once, and play that goes on when the storage refuses.
#include "platform/common/TextPreferenceStore.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "platform/common/FilePreferenceStore.h"
#include "tests/support/FakeTextStorage.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::TextPreferenceStore;
using testing_support::FakeTextStorage;

// Each test gets a fresh fixture, and so a fresh storage and log. Within a test, a further store
// built on the same storage knows only what earlier ones left there, as after a restart of the
// program.
class TextPreferenceStoreTest : public ::testing::Test {
protected:
    TextPreferenceStoreTest() { engine::Log::SetQuiet(true); }

    FakeTextStorage storage;
    engine::LogCapture log;
};

// A template, so that both kinds of store take the same calls in the same order and their
// documents can be compared. The values are awkward ones: the lowest int, a float with no exact
// binary form, a whole float, and a string whose quotes and line break need escaping.
template <class Store> void Fill(Store& store) {
    store.SetInt("SAVED_LEVEL_CL", 42);
    store.SetInt("MIN", INT_MIN);
    store.SetFloat("VOLUME", 0.1f);
    store.SetFloat("WHOLE", 3.0f);
    store.SetString("NAME", "브리즈 \"2\"\n");
}

TEST_F(TextPreferenceStoreTest, KeepsTheDesktopsDocumentAndReadsItBack) {
    {
        TextPreferenceStore store(storage.Storage());
        Fill(store);
        ASSERT_TRUE(store.Flush());
        // The second flush has nothing to write and still answers true, so true means the storage
        // is up to date, not that a write took place.
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(storage.writes, 1) << "nothing changed since the last write";
    }
    testing_support::TempFolder tmp;
    platform::FilePreferenceStore file(tmp.Path());
    Fill(file);
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(storage.text, tmp.Read(platform::FilePreferenceStore::kFileName))
        << "the same text, byte for byte";

    TextPreferenceStore store(storage.Storage());
    EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 42);
    EXPECT_EQ(store.GetInt("MIN", 0), INT_MIN);
    // Compared exactly: the decimal text has to carry enough digits to come back as the same
    // float.
    EXPECT_EQ(store.GetFloat("VOLUME", 0), 0.1f);
    EXPECT_EQ(store.GetFloat("WHOLE", 0), 3.0f);
    EXPECT_EQ(store.GetInt("WHOLE", -1), 3) << "a whole float reads as an int";
    EXPECT_EQ(store.GetString("NAME", ""), "브리즈 \"2\"\n");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextPreferenceStoreTest, RefusedWritesAreOneLineAndPlayGoesOnWithTheValues) {
    storage.refuseWrites = true;
    TextPreferenceStore store(storage.Storage());
    for (int level = 1; level <= 3; ++level) {
        store.SetInt("SAVED_LEVEL_CL", level);
        EXPECT_FALSE(store.Flush()) << level;
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), level);
    }
    ASSERT_EQ(log.Lines().size(), 1u) << "once, not once a write";
    EXPECT_TRUE(log.Contains("QuotaExceededError")) << log.Lines()[0];
    EXPECT_FALSE(storage.text);

    // Room again: the next flush writes everything held.
    storage.refuseWrites = false;
    // Nothing is set between the last refusal and this flush, so a refused write has to leave the
    // store marked as changed. Otherwise level 3 would never reach the storage.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(TextPreferenceStore(storage.Storage()).GetInt("SAVED_LEVEL_CL", 0), 3);

    // A new refusal after a success is news again.
    storage.refuseWrites = true;
    store.SetInt("SAVED_LEVEL_CL", 4);
    EXPECT_FALSE(store.Flush());
    // One line for the three refusals at the start and one for this, because the write that got
    // through ended the first run of failures.
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The browser's storage gets no text its own read would refuse: the entry stays as it was.
TEST_F(TextPreferenceStoreTest, AWriteNeverOutgrowsWhatAStartReads) {
    const std::string frame = "{\n  \"PAD\": \"\"\n}\n";
    storage.text =
        "{\n  \"PAD\": \"" + std::string(platform::kSavedFileLimit - 10 - frame.size(), 'x') + "\"\n}\n";
    const std::string before = *storage.text;
    TextPreferenceStore store(storage.Storage());
    store.SetInt("SAVED_LEVEL_CL", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.CanSave());
    EXPECT_TRUE(*storage.text == before);
    EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 5);
    EXPECT_TRUE(log.Contains("more than the 1048576")) << testing::PrintToString(log.Lines());
}

// Damaged text is kept aside under a name of its own before anything is written; text that
// could not be read, or could not be kept aside, is never written over.
TEST_F(TextPreferenceStoreTest, DamagedOrUnreadableTextIsNeverWrittenOver) {
    // Text that parses counts as damaged too when its top level is not an object, as with the list
    // and the bare string.
    const char* damaged[] = {"{\"SAVED_LEVEL_CL\": 4", "", "[1, 2]", "\"text\"", "\xff\xfe{}"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // This also clears the refusals and what was kept aside, so each text starts from a new
        // storage.
        storage = {};
        storage.text = text;
        log.Clear();
        TextPreferenceStore store(storage.Storage());
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 0);
        EXPECT_EQ(log.Lines().size(), 1u);
        ASSERT_EQ(storage.aside.size(), 1u);
        EXPECT_EQ(storage.aside.begin()->second, text) << "kept as it was";
        EXPECT_TRUE(log.Contains(storage.aside.begin()->first)) << "the line names where";
        EXPECT_TRUE(store.CanSave());
        store.SetInt("SAVED_LEVEL_CL", 5);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(TextPreferenceStore(storage.Storage()).GetInt("SAVED_LEVEL_CL", 0), 5);
    }

    const struct {
        const char* name;
        bool refuseReads, refuseAside;
        const char* said;
    } untouched[] = {
        {"a read that fails", true, false, "SecurityError"},
        {"damaged text that cannot be kept aside", false, true, "QuotaExceededError"},
    };
    for (const auto& c : untouched) {
        SCOPED_TRACE(c.name);
        storage = {};
        storage.text = "{\"SAVED_LEVEL_CL\": 9";
        storage.refuseReads = c.refuseReads;
        storage.refuseAside = c.refuseAside;
        log.Clear();
        TextPreferenceStore store(storage.Storage());
        EXPECT_EQ(store.GetInt("OPTION_MUSIC", 1), 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.said)) << log.Lines()[0];
        EXPECT_FALSE(store.CanSave());
        // The refusals are lifted, yet the store still must not save: it settled that while
        // loading, and the text it could not keep is still there to be lost.
        storage.refuseReads = false; // the next getItem or setItem would work
        storage.refuseAside = false;
        store.SetInt("OPTION_MUSIC", 0);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.GetInt("OPTION_MUSIC", 1), 0) << "plays on in memory";
        EXPECT_EQ(storage.text, "{\"SAVED_LEVEL_CL\": 9");
        EXPECT_EQ(storage.writes, 0);
    }
}

TEST_F(TextPreferenceStoreTest, ValuesOfNoUseAreLoggedByKeyAndKeptAsideBeforeAWriteDropsThem) {
    // Each text is well-formed, but its value will not do as an int: a string, a fraction, a
    // number above INT_MAX (2147483647), a bool and an object.
    const char* texts[] = {
        R"({"SAVED_LEVEL_CL": "5"})", R"({"SAVED_LEVEL_CL": 5.5})", R"({"SAVED_LEVEL_CL": 3000000000})",
        R"({"SAVED_LEVEL_CL": true})", R"({"SAVED_LEVEL_CL": {"v": 5}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        storage = {};
        storage.text = text;
        log.Clear();
        TextPreferenceStore store(storage.Storage());
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 0);
        // Asked twice on purpose: both reads give the default, but only the first may log.
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 0);
        ASSERT_EQ(log.Lines().size(), 1u) << "once by key";
        EXPECT_TRUE(log.Contains("SAVED_LEVEL_CL"));
        EXPECT_TRUE(storage.aside.empty()) << "nothing is kept aside before a write needs it";
        store.SetInt("SAVED_LEVEL_CL", 1);
        ASSERT_TRUE(store.Flush());
        ASSERT_EQ(storage.aside.size(), 1u);
        EXPECT_EQ(storage.aside.begin()->second, text);
        EXPECT_EQ(TextPreferenceStore(storage.Storage()).GetInt("SAVED_LEVEL_CL", 0), 1);
    }
    storage = {};
    // 5.0 is whole in value, so it reads as 5. A rewrite loses nothing, and so nothing is kept
    // aside.
    storage.text = R"({"SAVED_LEVEL_CL": 5.0})";
    TextPreferenceStore whole(storage.Storage());
    EXPECT_EQ(whole.GetInt("SAVED_LEVEL_CL", 0), 5);
    whole.SetInt("SAVED_LEVEL_CL", 6);
    ASSERT_TRUE(whole.Flush());
    EXPECT_TRUE(storage.aside.empty());
}

// A value nested 100,000 deep would overflow the stack when the store quotes it in its log line
// or copies it: the text is refused as damaged before it is parsed, and kept aside. A value of
// no use that is merely long is quoted cut short, so its line stays readable.
TEST_F(TextPreferenceStoreTest, DeeplyNestedTextIsKeptAsideAndLongValuesAreQuotedShort) {
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    const std::string deep = R"({"SAVED_LEVEL_CL": )" + nested + "}";
    storage.text = deep;
    {
        TextPreferenceStore store(storage.Storage());
        EXPECT_TRUE(store.Entries().empty());
        // The object is level 1 and the first bracket, at byte 19 counting from 0, is level 2.
        // Level 65, the first one too deep, is therefore at byte 19 + 63 = 82.
        EXPECT_TRUE(log.Contains("cannot be parsed (nested deeper than 64 levels at byte 82)"));
        ASSERT_EQ(storage.aside.size(), 1u);
        EXPECT_EQ(storage.aside.begin()->second, deep);
        store.SetInt("SAVED_LEVEL_CL", 2);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(TextPreferenceStore(storage.Storage()).GetInt("SAVED_LEVEL_CL", 0), 2);

    storage = {};
    log.Clear();
    std::string wide = R"({"SAVED_LEVEL_CL": 3, "LIST": [)";
    // This makes some 340,000 bytes but only two levels of nesting, so the text parses and the
    // other key stays readable.
    for (int i = 0; i < 50000; ++i) wide += (i ? ", " : "") + std::to_string(i);
    storage.text = wide + "]}";
    TextPreferenceStore store(storage.Storage());
    EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 3);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The text has a space after each comma and the quote has none, so the quote is made from the
    // parsed value. The test never asks for LIST, so the line does not depend on a read of that
    // key.
    EXPECT_TRUE(log.Contains("LIST holds [0,1,2,3,"));
    EXPECT_LT(log.Lines().front().size(), 400u);
}

} // namespace
