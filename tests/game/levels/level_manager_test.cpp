// The level numbers, the catalogue load over two frames, progress saving, and queries outside the
// catalogue or the Classic mode.
#include "game/levels/LevelManager.h"

#include <climits>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/board/BoardTemplates.h"
#include "content/ui/MessageBoxTemplates.h"
#include "game/board/ClassicBoard.h"
#include "game/levels/GameManager.h"
#include "game/levels/GameServiceManager.h"
#include "game/ui/MessageController.h"
#include "game/ui/MessageDialog.h"
#include "tests/support/FakeGameServices.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TempFolder.h"
#include "utility/save/SaveData.h"

namespace {

using Brisvan::GameMode;
using Orvik::Save::SaveData;

// A catalogue of three levels in a temporary resource root; a base, so it exists before the backend.
struct ThreeLevels {
    // Being in the first base, the folder is also removed last, after the fixture that reads from
    // it has been torn down.
    testing_support::TempFolder root;
    ThreeLevels() {
        // The `l` values run against the array order on purpose: the first entry says 3 but plays
        // as level 1. The third entry is listed, so it counts as a level, yet no document is
        // written for it.
        root.Write("LevelData/classicinfo.json",
                   R"({"items":[{"l":3,"p":"a"},{"l":1,"p":"b"},{"l":2,"p":"gone"}]})");
        root.Write("LevelData/Classic/a.json", R"({"h":1,"v":1,"s":1,"sl":[{"x":0,"y":0,"t":3,"cu":true}]})");
        root.Write("LevelData/Classic/b.json", R"({"h":2,"v":1,"s":2,"sl":[{"x":1,"y":0,"t":3}]})");
        // Options replaces the whole resource root, so the string tables have to be brought along,
        // or the level-load message would have no table to come from.
        std::filesystem::copy(std::filesystem::path(BRISVAN_SOURCE_DIR) / "Localization",
                              root / "Localization");
    }
    platform::HeadlessBackend::Options Options(std::string language = "en") const {
        auto o = testing_support::HeadlessFixture::DefaultOptions();
        o.resourceRoot = root.Path();
        o.platform.language = std::move(language);
        return o;
    }
};

class LevelManagerTest : public ThreeLevels, public testing_support::HeadlessFixture {
public:
    // Gives an empty string when the controller, its message or the comment is absent, so a test
    // that expects text fails on the comparison instead of reading through null.
    std::string ShownMessage() const {
        Brisvan::MessageController* m = Brisvan::MessageController::Instance();
        if (!m || !m->CurrentMessage || !m->CurrentMessage->comment) return "";
        return m->CurrentMessage->comment->text;
    }

protected:
    // Options() reads `root`, so ThreeLevels must stay ahead of HeadlessFixture in the base list.
    // Initialize is left to the tests, because the stored progress has to be written first.
    LevelManagerTest() : HeadlessFixture(Options()) {
        game = rt.CreateObject("GameManager")->AddComponent<Brisvan::GameManager>();
        levels = rt.CreateObject("LevelManager")->AddComponent<Brisvan::LevelManager>();
        levels->classicBoardTemplate = std::make_shared<engine::Template>(Brisvan::MakeBoardTemplate());
        levels->classicSlotTemplate = std::make_shared<engine::Template>(Brisvan::MakeSlotTemplate());
    }
    // Stores the progress and picks the mode before Initialize, so the manager starts from them: 0
    // saved selects level 1, and 5 saved selects level 6. The catalogue still needs frames to
    // arrive, so a test that needs it must call Step afterwards.
    void Start(int saved) {
        SaveData::SetInt(Orvik::Save::kSavedLevelClassic, saved);
        game->SelectedMode = GameMode::Classic;
        levels->Initialize();
    }

    Brisvan::GameManager* game = nullptr;
    Brisvan::LevelManager* levels = nullptr;
};

TEST_F(LevelManagerTest, FreshInstallSelectsLevelOne) {
    Start(0);
    EXPECT_EQ(levels->SelectedLevel(), 1);
    EXPECT_EQ(levels->SavedLevel(), 0);
    EXPECT_TRUE(log.Contains("Initialize LevelManager..."));
}

TEST_F(LevelManagerTest, CatalogueArrivesOnTheSecondFrameAndClampsTheSelection) {
    Start(3); // every level cleared
    // Three saved plus one is 4, past the three levels of the catalogue. Nothing can limit it yet,
    // since the count is not known.
    EXPECT_EQ(levels->SelectedLevel(), 4);
    EXPECT_FALSE(levels->ClassicInfos.has_value()); // read now, parsed a frame later
    Step();
    EXPECT_EQ(levels->LevelCount(), 3);
    // The count is already 3 here but the selection is still 4; the limit is applied one frame
    // after the catalogue is parsed.
    EXPECT_EQ(levels->SelectedLevel(), 4);
    Step();
    EXPECT_EQ(levels->SelectedLevel(), 3);
    EXPECT_TRUE(levels->IsLastLevel());
}

TEST_F(LevelManagerTest, StoredProgressBelowZeroReadsAsNoneWithALine) {
    // With -1, adding one to the raw value would select level 0, which does not exist; INT_MIN is
    // the lowest value the store can hold. The log is cleared for each value, so the line found
    // below belongs to this one.
    for (const int stored : {-5, -1, INT_MIN}) {
        SCOPED_TRACE(stored);
        log.Clear();
        Start(stored);
        EXPECT_EQ(levels->SelectedLevel(), 1) << "play starts at level 1";
        EXPECT_EQ(levels->SavedLevel(), 0);
        EXPECT_EQ(levels->SavedLevel(), 0);
        EXPECT_TRUE(log.Contains("saved Classic level is " + std::to_string(stored)));
        // 1 is above the level read as 0, so an ordinary save is enough to replace the negative
        // number. The store is read directly to show that the value itself has changed, not only
        // how the manager reads it.
        levels->SetSavedLevel(1);
        EXPECT_EQ(SaveData::GetInt(Orvik::Save::kSavedLevelClassic, 0), 1);
    }
}

TEST_F(LevelManagerTest, SavingOnlyRaisesButAForcedSaveWritesAnything) {
    Start(5);
    levels->SetSavedLevel(3);
    EXPECT_EQ(levels->SavedLevel(), 5);
    levels->SetSavedLevel(6);
    EXPECT_EQ(levels->SavedLevel(), 6);
    levels->ForceSaveLevel(2);
    EXPECT_EQ(levels->SavedLevel(), 2);
    // The 6 comes from Start, as 5 saved plus one. Saving 6 did not move the selection on to 7,
    // and forcing 2 did not pull it back to 3.
    EXPECT_EQ(levels->SelectedLevel(), 6); // unchanged by the forced save
}

TEST_F(LevelManagerTest, EveryClearReportsTheStoredProgressAndAForcedSaveReportsNothing) {
    testing_support::FakeGameServices services;
    // The runtime is given a plain pointer to a local object, while the runtime belongs to the
    // fixture and outlives the test body. That is why the pointer is set back to null at the end.
    rt.GetServices().SetGameServices(&services);
    rt.CreateObject("GameServiceManager")->AddComponent<Brisvan::GameServiceManager>();
    Start(5);
    levels->SetSavedLevel(3); // an earlier level cleared again
    levels->SetSavedLevel(7);
    levels->ForceSaveLevel(2);
    ASSERT_EQ(services.Reports().size(), 2u);
    // Clearing level 3 with 5 stored reports 5, the stored progress, not the level just cleared.
    // Saving 7 raises the store first and so reports 7; the forced 2 adds no third report.
    EXPECT_EQ(services.Reports()[0].second, 5);
    EXPECT_EQ(services.Reports()[1].second, 7);
    EXPECT_EQ(levels->SavedLevel(), 2);

    int cloud = -1;
    levels->CloudLevel([&](int v) { cloud = v; });
    EXPECT_EQ(cloud, -1); // the leaderboard answers later
    services.AnswerLoad(12);
    EXPECT_EQ(cloud, 12);
    rt.GetServices().SetGameServices(nullptr);
}

TEST_F(LevelManagerTest, QueriesOutsideTheCatalogueOrTheModeGiveNothing) {
    Start(0);
    // Three frames are more than the two the catalogue needs to be parsed and the selection
    // limited, so the null results below come from the arguments and not from a catalogue still on
    // its way.
    Step(3);
    EXPECT_EQ(levels->GetLevelData(GameMode::Classic, 0), nullptr);
    EXPECT_EQ(levels->GetLevelData(GameMode::Classic, 4), nullptr);
    EXPECT_EQ(levels->GetLevelData(GameMode::None, 1), nullptr);
    ASSERT_NE(levels->GetLevelData(GameMode::Classic, 1), nullptr);
    // Level 1 is the entry whose `l` is 3, so a lookup by `l` would have given "b" here.
    EXPECT_EQ(levels->GetLevelData(GameMode::Classic, 1)->p, "a"); // play order is array order
    Brisvan::BuildMessageController(rt)->Init();
    EXPECT_EQ(levels->PlaceClassicBoard(0), nullptr);
    EXPECT_TRUE(log.Contains("Could not found classic leveldata: 0"));
    EXPECT_EQ(ShownMessage(), "Level 0 could not be loaded.");

    game->SelectedMode = GameMode::None;
    EXPECT_EQ(levels->SelectedLevel(), 0);
    EXPECT_EQ(levels->SavedLevel(), 0);
    EXPECT_EQ(levels->LevelCount(), 0);
    int cloud = -1;
    levels->CloudLevel([&](int v) { cloud = v; });
    // Without a mode the callback is answered with 0 during the call itself, unlike the
    // leaderboard's answer, which comes later. The -1 shows that it really ran.
    EXPECT_EQ(cloud, 0);
    log.Clear();
    EXPECT_EQ(levels->PlaceBoard(1), nullptr);
    EXPECT_TRUE(log.Lines().empty()); // no message, no line
}

TEST_F(LevelManagerTest, PlacesABoardNamedAfterItsEntry) {
    Start(0);
    Step(3);
    Brisvan::BoardBase* board = levels->PlaceBoard(2);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetObject().Name(), "b");
    // Both values come from b.json, `h` 2 and `s` 2; a.json has 1 for each, so a mix-up of the two
    // documents would show.
    EXPECT_EQ(board->horizontal, 2);
    EXPECT_EQ(board->shapecount, 2);
    Brisvan::BoardBase* first = levels->PlaceBoard(1);
    ASSERT_EQ(first->Slots.size(), 1u);
    EXPECT_EQ(first->Slots[0]->GetObject().Parent(), &first->GetObject());
    EXPECT_EQ(levels->PlaceBoard(3), nullptr); // the entry's document is missing
}

// The level-load message in the player's language, for a missing and for a broken document.
class LevelLoadMessageTest : public ThreeLevels,
                             public testing_support::HeadlessFixture,
                             public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    LevelLoadMessageTest() : HeadlessFixture(Options(GetParam().first)) {}
};

TEST_P(LevelLoadMessageTest, SaysTheLevelCannotLoad) {
    // Here the third entry does get a document. It is valid JSON, but its `h` is the lowest int,
    // so it is refused by the range check, and the log line names the resource, the field and the
    // range.
    root.Write("LevelData/Classic/gone.json", R"({"h":-2147483648,"v":2,"sl":[{}]})");
    rt.CreateObject("GameManager")->AddComponent<Brisvan::GameManager>()->SelectedMode = GameMode::Classic;
    auto* levels = rt.CreateObject("LevelManager")->AddComponent<Brisvan::LevelManager>();
    levels->classicBoardTemplate = std::make_shared<engine::Template>(Brisvan::MakeBoardTemplate());
    levels->classicSlotTemplate = std::make_shared<engine::Template>(Brisvan::MakeSlotTemplate());
    levels->Initialize();
    Step(3);
    Brisvan::BuildMessageController(rt)->Init();
    EXPECT_EQ(levels->PlaceBoard(3), nullptr);
    Brisvan::MessageController* m = Brisvan::MessageController::Instance();
    ASSERT_TRUE(m && m->CurrentMessage && m->CurrentMessage->comment);
    EXPECT_EQ(m->CurrentMessage->comment->text, GetParam().second);
    EXPECT_TRUE(log.Contains("LevelData/Classic/gone: h: -2147483648 is outside 1 to 64"));
}

// Each pair is the platform language and the full text expected. The number stands in a different
// place in the two languages, so the whole sentence is compared.
INSTANTIATE_TEST_SUITE_P(Languages, LevelLoadMessageTest,
                         testing::Values(std::pair{"en", "Level 3 could not be loaded."},
                                         std::pair{"ko", "3 레벨을 불러올 수 없습니다."}));

// Resources whose string tables lack the message: the English text, not the key, in any language.
TEST(LevelLoadMessageFallback, IsTheEnglishTextWhenNoTableHoldsIt) {
    const auto shipped = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(BRISVAN_SOURCE_DIR) / "Localization/en.json"));
    // Ties the English text built into the code to the shipped table: changing one without the
    // other fails here.
    EXPECT_EQ(shipped[std::string(Brisvan::kLevelLoadMessageKey)], Brisvan::kLevelLoadMessageEnglish);
    for (const char* language : {"en", "ko"}) {
        SCOPED_TRACE(language);
        ThreeLevels resources;
        for (const char* table : {"en", "ko"}) {
            const auto path = resources.root / "Localization" / (std::string(table) + ".json");
            // The input stream is a temporary, closed at the end of this statement, so the same
            // path can be opened for writing below. Only the one key is dropped; the other texts
            // stay.
            auto texts = nlohmann::json::parse(std::ifstream(path));
            texts.erase(std::string(Brisvan::kLevelLoadMessageKey));
            std::ofstream(path) << texts.dump();
        }
        // Built only after both tables have been rewritten, so the backend starts on resources
        // that already lack the message. The runtime is declared after it and so goes first.
        platform::HeadlessBackend backend(resources.Options(language));
        engine::LogCapture log;
        engine::Log::SetQuiet(true);
        engine::Runtime rt(backend.Services());
        rt.CreateObject("GameManager")->AddComponent<Brisvan::GameManager>()->SelectedMode =
            GameMode::Classic;
        auto* levels = rt.CreateObject("LevelManager")->AddComponent<Brisvan::LevelManager>();
        // No board or slot template is set, as level 3 has no document and nothing is to be
        // placed.
        levels->Initialize();
        for (int i = 0; i < 3; ++i)
            rt.Frame(1.0 / 60);
        Brisvan::BuildMessageController(rt)->Init();
        EXPECT_EQ(levels->PlaceBoard(3), nullptr);
        Brisvan::MessageController* m = Brisvan::MessageController::Instance();
        ASSERT_TRUE(m && m->CurrentMessage && m->CurrentMessage->comment);
        EXPECT_EQ(m->CurrentMessage->comment->text, "Level 3 could not be loaded.");
    }
}

// The chapter is optional: an entry whose `c` is no whole number has none, and the rest of the
// catalogue stands, with one line for it.
// A Classic level manager on a resource folder holding only `catalogue`, its log captured, with
// the catalogue read (it arrives a frame after the start).
struct CatalogueOnly {
    // The members are built before this body runs, so the backend starts on an empty folder. The
    // catalogue only has to be there by the time Initialize is called.
    explicit CatalogueOnly(const char* catalogue) {
        root.Write("LevelData/classicinfo.json", catalogue);
        engine::Log::SetQuiet(true);
        rt.CreateObject("GameManager")->AddComponent<Brisvan::GameManager>()->SelectedMode =
            GameMode::Classic;
        levels = rt.CreateObject("LevelManager")->AddComponent<Brisvan::LevelManager>();
        levels->Initialize();
        for (int i = 0; i < 3; ++i)
            rt.Frame(1.0 / 60);
    }
    // Static, because it is called while the members are still being initialised; it uses nothing
    // but the folder passed in.
    static platform::HeadlessBackend::Options On(const testing_support::TempFolder& folder) {
        auto options = testing_support::HeadlessFixture::DefaultOptions();
        options.resourceRoot = folder.Path();
        return options;
    }
    // The order of these members matters: the backend needs the folder's path and the runtime
    // needs the backend's services. They are destroyed in reverse, the runtime first and the
    // folder last.
    testing_support::TempFolder root;
    platform::HeadlessBackend backend{On(root)};
    engine::LogCapture log;
    engine::Runtime rt{backend.Services()};
    Brisvan::LevelManager* levels = nullptr;
};

TEST(LevelManagerCatalogue, ABadChapterIsNoChapterWithOneLine) {
    CatalogueOnly c(R"({"items":[{"l":1,"p":"a","c":1},{"l":2,"p":"b","c":1.5},
        {"l":3,"p":"c","c":"two"},{"l":4,"p":"d","c":2.0},{"l":5,"p":"e"}]})");
    Brisvan::LevelManager* levels = c.levels;
    engine::LogCapture& log = c.log;
    ASSERT_EQ(levels->LevelCount(), 5);
    ASSERT_TRUE(levels->ClassicInfos);
    std::vector<int> chapters;
    for (const Brisvan::LData& entry : *levels->ClassicInfos)
        chapters.push_back(entry.c);
    // 1.5 and "two" become 0, just like the missing chapter of the fifth entry, while 2.0 counts
    // as the whole number 2.
    EXPECT_EQ(chapters, (std::vector<int>{1, 0, 0, 2, 0}));
    EXPECT_EQ((*levels->ClassicInfos)[2].p, "c");
    int lines = 0;
    for (const std::string& line : log.Lines())
        if (line.find("LevelData/classicinfo") != std::string::npos) {
            ++lines;
            // The two bad chapters share a single line: the first is spelled out, at index 1 for
            // level 2, and the other is only counted as "1 more".
            EXPECT_NE(line.find("items[1].c: expected an integer, got 1.5"), std::string::npos) << line;
            EXPECT_NE(line.find("1 more"), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 1);
}

TEST(LevelManagerBrokenCatalogue, GoesOnEmptyWithALineNamingTheResource) {
    // A `p` that is not a string costs the whole catalogue, where a bad `c` costs only that
    // entry's chapter.
    CatalogueOnly c(R"({"items":[{"p":1}]})");
    Brisvan::LevelManager* levels = c.levels;
    engine::LogCapture& log = c.log;
    EXPECT_EQ(levels->LevelCount(), 0);
    // With no levels the selection is not limited to the count of 0; it stays at 1, and placing
    // that level gives null.
    EXPECT_EQ(levels->SelectedLevel(), 1);
    EXPECT_TRUE(log.Contains("LevelData/classicinfo"));
    EXPECT_TRUE(log.Contains("items[0].p"));
    EXPECT_EQ(levels->PlaceBoard(1), nullptr);
}

} // namespace
