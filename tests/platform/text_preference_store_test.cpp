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

class TextPreferenceStoreTest : public ::testing::Test {
protected:
    TextPreferenceStoreTest() { engine::Log::SetQuiet(true); }

    FakeTextStorage storage;
    engine::LogCapture log;
};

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
    EXPECT_EQ(store.GetFloat("VOLUME", 0), 0.1f);
    EXPECT_EQ(store.GetFloat("WHOLE", 0), 3.0f);
    EXPECT_EQ(store.GetInt("WHOLE", -1), -1) << "a float is not read as an int";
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
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(TextPreferenceStore(storage.Storage()).GetInt("SAVED_LEVEL_CL", 0), 3);

    // A new refusal after a success is news again.
    storage.refuseWrites = true;
    store.SetInt("SAVED_LEVEL_CL", 4);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(TextPreferenceStoreTest, UnusableTextMeansDefaultsAndOneLineAndIsReplacedByTheNextWrite) {
    const char* damaged[] = {"{\"SAVED_LEVEL_CL\": 4", "", "[1, 2]", "\"text\"", "\xff\xfe{}"};
    for (const char* text : damaged) {
        storage = {};
        storage.text = text;
        log.Clear();
        TextPreferenceStore store(storage.Storage());
        EXPECT_EQ(store.GetInt("SAVED_LEVEL_CL", 0), 0) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        store.SetInt("SAVED_LEVEL_CL", 5);
        ASSERT_TRUE(store.Flush()) << text;
        EXPECT_EQ(TextPreferenceStore(storage.Storage()).GetInt("SAVED_LEVEL_CL", 0), 5) << text;
    }

    storage = {};
    storage.refuseReads = true;
    log.Clear();
    TextPreferenceStore unreadable(storage.Storage());
    EXPECT_EQ(unreadable.GetInt("OPTION_MUSIC", 1), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("SecurityError")) << log.Lines()[0];
}

TEST_F(TextPreferenceStoreTest, ValuesOfNoKnownKindAreSkippedWithOneLine) {
    storage.text = R"({"A": 1, "B": true, "C": 99999999999, "D": "x", "E": [1]})";
    TextPreferenceStore store(storage.Storage());
    EXPECT_EQ(store.GetInt("A", 0), 1);
    EXPECT_EQ(store.GetString("D", ""), "x");
    EXPECT_FALSE(store.HasKey("B"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("B, C, E")) << log.Lines()[0];
}

} // namespace
