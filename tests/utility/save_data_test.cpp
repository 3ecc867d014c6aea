// The preference wrapper: defaults on a fresh install, booleans as 1/0, writes flushed and read
// back, and a damaged or unwritable store never crashing the game.
#include "utility/save/SaveData.h"

#include <filesystem>
#include <fstream>

#include "engine/services/PreferenceStore.h"
#include "platform/common/FilePreferenceStore.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvik::Save::SaveData;
namespace Save = Orvik::Save;

// A store that keeps one key locked at a value, as a store that refuses a write would.
class LockingStore : public engine::MemoryPreferenceStore {
public:
    void SetInt(std::string_view key, std::int32_t value) override {
        MemoryPreferenceStore::SetInt(key, key == "LOCKED" ? 7 : value);
    }
};

class SaveDataTest : public testing_support::RuntimeFixture {
protected:
    SaveDataTest() { rt.GetServices().SetPrefs(&store); }
    LockingStore store;
};

TEST_F(SaveDataTest, FreshInstallReadsEveryDefault) {
    EXPECT_EQ(SaveData::GetInt(Save::kSavedLevelClassic, 0), 0);
    EXPECT_TRUE(SaveData::GetBool(Save::kOptionMusic, true));
    EXPECT_TRUE(SaveData::GetBool(Save::kOptionSound, true));
    EXPECT_TRUE(SaveData::GetBool(Save::kOptionHaptic, true));
    EXPECT_FALSE(SaveData::GetBool(Save::kOptionDark, false));
}

TEST_F(SaveDataTest, OnlyAStoredOneReadsAsTrue) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, reads] : cases) {
        store.SetInt(Save::kOptionDark, stored);
        EXPECT_EQ(SaveData::GetBool(Save::kOptionDark, true), reads) << stored;
    }
    EXPECT_TRUE(SaveData::SetBool(Save::kOptionMusic, true));
    EXPECT_EQ(store.GetInt(Save::kOptionMusic, -5), 1);
    EXPECT_FALSE(SaveData::SetBool(Save::kOptionMusic, false));
    EXPECT_EQ(store.GetInt(Save::kOptionMusic, -5), 0);
}

TEST_F(SaveDataTest, SettersFlushAndReturnWhatTheStoreHolds) {
    const int flushes = store.FlushCount();
    EXPECT_EQ(SaveData::SetInt(Save::kSavedLevelClassic, 12), 12);
    EXPECT_EQ(SaveData::SetInt("LOCKED", 99), 7); // the store's value, not the argument
    EXPECT_EQ(SaveData::SetFloat("F", 0.25f), 0.25f);
    EXPECT_EQ(SaveData::SetString("S", "text"), "text");
    EXPECT_EQ(store.FlushCount(), flushes + 4);
}

TEST_F(SaveDataTest, AGetterLeavesAMissingKeyMissing) {
    EXPECT_EQ(SaveData::GetInt("NEVER", 3), 3);
    EXPECT_FALSE(store.HasKey("NEVER"));
    EXPECT_EQ(SaveData::GetInt("NEVER", 4), 4);
    EXPECT_EQ(SaveData::GetString("NEVER_S", "a"), "a");
    EXPECT_FALSE(store.HasKey("NEVER_S"));
}

TEST_F(SaveDataTest, NoStoreReadsDefaultsWithALogLine) {
    rt.GetServices().SetPrefs(nullptr);
    EXPECT_EQ(SaveData::GetInt(Save::kSavedLevelClassic, 0), 0);
    EXPECT_TRUE(SaveData::SetBool(Save::kOptionDark, true));
    EXPECT_TRUE(log.Contains("No preference store"));
}

// On disk: a restart reads back, and damage or a failing write ends in a log line and defaults.
class SaveDataOnDiskTest : public testing_support::RuntimeFixture {
protected:
    testing_support::TempFolder tmp;
    std::filesystem::path Folder() const { return tmp / "brisvan2"; }
};

TEST_F(SaveDataOnDiskTest, AWriteIsOnStorageBeforeTheSetterReturns) {
    {
        platform::FilePreferenceStore store(Folder());
        rt.GetServices().SetPrefs(&store);
        SaveData::SetBool(Save::kOptionDark, true);
        SaveData::SetInt(Save::kSavedLevelClassic, 5);
        rt.GetServices().SetPrefs(nullptr);
    } // the process "ends" here without any further flush
    platform::FilePreferenceStore restarted(Folder());
    rt.GetServices().SetPrefs(&restarted);
    EXPECT_TRUE(SaveData::GetBool(Save::kOptionDark, false));
    EXPECT_EQ(SaveData::GetInt(Save::kSavedLevelClassic, 0), 5);
}

TEST_F(SaveDataOnDiskTest, ACorruptFileGivesDefaultsAndAnotherWriteKeepsTheOldCopy) {
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / platform::FilePreferenceStore::kFileName) << "{\"SAVED_LEVEL_CL\": 9, oops";
    platform::FilePreferenceStore store(Folder());
    rt.GetServices().SetPrefs(&store);
    EXPECT_EQ(SaveData::GetInt(Save::kSavedLevelClassic, 0), 0);
    EXPECT_EQ(SaveData::SetInt(Save::kSavedLevelClassic, 1), 1);
    EXPECT_TRUE(log.Contains("prefs.json"));
    int asideCount = 0;
    for (const auto& e : std::filesystem::directory_iterator(Folder()))
        asideCount += e.path().filename().string().find("corrupt") != std::string::npos;
    EXPECT_EQ(asideCount, 1); // the damaged file is kept, not overwritten
    rt.GetServices().SetPrefs(nullptr);
}

TEST_F(SaveDataOnDiskTest, AnUnwritableFolderLogsKeepsTheValueInMemoryAndNeverCrashes) {
    // A regular file where the folder should be: no write can succeed, even as root.
    tmp.Write("blocked", "not a folder");
    platform::FilePreferenceStore store(tmp / "blocked" / "brisvan2");
    rt.GetServices().SetPrefs(&store);
    log.Clear();
    EXPECT_EQ(SaveData::SetInt(Save::kSavedLevelClassic, 3), 3);
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(SaveData::GetInt(Save::kSavedLevelClassic, 0), 3);
    rt.GetServices().SetPrefs(nullptr);
}

} // namespace
