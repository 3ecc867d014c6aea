// The leaderboard facade over a scripted SDK: nothing reaches an SDK that is not initialised, a
// score load returns at once and delivers later, errors deliver 0, and scores cross as 64-bit
// values, widened with their sign on the way out; on the way in one past 32 bits is out of range.
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/Json.h"
#include "game/levels/GameServiceManager.h"
#include "tests/support/FakeGameServices.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Brisvan::GameServiceManager;
using testing_support::FakeGameServices;

// Gives each test a manager whose runtime talks to a fake SDK. The fake starts out initialised and
// answers a load only when the test calls AnswerLoad or FailLoad, so the time between request and
// answer is in the test's hands.
class GameServiceManagerTest : public testing_support::RuntimeFixture {
protected:
    GameServiceManagerTest() {
        rt.GetServices().SetGameServices(&sdk);
        manager = rt.CreateObject("Managers")->AddComponent<GameServiceManager>();
    }

    // Every delivery of one LoadScore.
    std::vector<int> delivered;
    // Collects into a list instead of one variable, so a callback run twice, or not at all, shows
    // up in the comparison.
    std::function<void(int)> Record() {
        return [this](int score) { delivered.push_back(score); };
    }

    FakeGameServices sdk;
    GameServiceManager* manager = nullptr;
};

TEST_F(GameServiceManagerTest, InitializeLogsAndStartsOnlyAnSdkThatIsNotRunning) {
    // The fake is already running here, so the log line is the only effect.
    manager->Initialize();
    EXPECT_TRUE(log.Contains("Initialize GameServiceManager..."));
    EXPECT_TRUE(sdk.Calls().empty());

    sdk.initialized = false;
    manager->Initialize();
    // Comparing the whole call list also proves that Initialize was passed on just once.
    EXPECT_EQ(sdk.Calls(), std::vector<std::string>{"Initialize"});
    EXPECT_TRUE(manager->IsInitialized());
}

TEST_F(GameServiceManagerTest, AnSdkThatIsNotInitialisedIsNeverCalled) {
    sdk.initialized = false;
    sdk.initializeSignsIn = false;
    // Nothing will answer later, so the callback has to run inside the call; a caller waiting for
    // a score would otherwise wait for ever.
    manager->LoadScore("Classic", Record());
    EXPECT_EQ(delivered, std::vector<int>{0}) << "at once, with 0";
    manager->SubmitScore("Classic", 5);
    manager->ShowAllLeaderboard();
    manager->ShowLeaderboard("Classic");
    manager->LoadScore("Classic", nullptr); // an empty callback is skipped
    EXPECT_FALSE(manager->IsInitialized());
    // Checked last, so that it covers every request above, the ones with no visible result
    // included.
    EXPECT_TRUE(sdk.Calls().empty());
}

TEST_F(GameServiceManagerTest, ALateAnswerReachesTheCallbackOnce) {
    manager->LoadScore("Classic", Record());
    EXPECT_TRUE(delivered.empty()) << "returns before the SDK answers";
    EXPECT_EQ(sdk.Calls(), std::vector<std::string>{"Load:brisvan2.classic"});
    // Half a minute of waiting is not needed: thirty frames show that the manager does not make up
    // an answer of its own while the SDK is silent.
    Step(30);
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(sdk.AnswerLoad(12));
    EXPECT_EQ(delivered, std::vector<int>{12});
}

TEST_F(GameServiceManagerTest, AnErrorAnswerDeliversZero) {
    manager->LoadScore("Classic", Record());
    ASSERT_TRUE(sdk.FailLoad("signed out"));
    // The same 0 as for an SDK that is not initialised, so a caller cannot tell a failed load from
    // an empty score.
    EXPECT_EQ(delivered, std::vector<int>{0});
}

TEST_F(GameServiceManagerTest, AnAnswerAfterTheManagerIsGoneStillArrives) {
    manager->LoadScore("Classic", Record());
    // The answer arrives after the manager has been destroyed, so a pending load must carry the
    // callback itself and not reach back into the manager for it.
    rt.Destroy(&manager->GetObject());
    Step();
    ASSERT_TRUE(sdk.AnswerLoad(3));
    EXPECT_EQ(delivered, std::vector<int>{3});
}

// A score past the 32-bit range is damage, not progress: cut to its low bits, 4294967301 would
// restore level 5.
TEST_F(GameServiceManagerTest, ScoresOutsideThirtyTwoBitsAreOutOfRangeNotWrapped) {
    // What the SDK answers, and what the callback must then receive.
    struct Case {
        std::int64_t stored;
        int delivered;
    };
    // Both edges are tried from each side: INT_MAX passes and 0x80000000, one more, gives 0;
    // INT_MIN passes and one less gives 0. Several others would look plausible if cut to 32 bits:
    // 4294967301 would become 5, 0xFFFFFFFF would become -1, and the last one -7.
    const Case cases[] = {
        {12, 12},
        {INT_MAX, INT_MAX},
        {-1, -1},
        {INT_MIN, INT_MIN},
        {std::int64_t{1} << 32, 0},
        {4294967301LL, 0},
        {0xFFFFFFFFLL, 0},
        {0x80000000LL, 0},
        {std::int64_t{INT_MIN} - 1, 0},
        {INT64_MAX, 0},
        {INT64_MIN, 0},
        {-(std::int64_t{1} << 32) - 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The list and the log are emptied for each case, or an earlier "out of range" line would
        // satisfy the check of a later one.
        delivered.clear();
        log.Clear();
        manager->LoadScore("Classic", Record());
        ASSERT_TRUE(sdk.AnswerLoad(c.stored));
        EXPECT_EQ(delivered, std::vector<int>{c.delivered});
        // Compared in 64 bits, as stored is the wider operand. The log is checked both ways: a
        // score in range must not produce the line.
        const bool outOfRange = c.stored < INT_MIN || c.stored > INT_MAX;
        EXPECT_EQ(log.Contains("out of range"), outOfRange);
        if (outOfRange) {
            // The line has to give the full 64-bit number, not the 0 that was delivered.
            EXPECT_TRUE(log.Contains(std::to_string(c.stored)));
        }
    }
}

TEST_F(GameServiceManagerTest, ReportsAreWidenedWithTheirSignAndNeverCompared) {
    // The repeat of 5 and the lower -5 must both go out, as the facade keeps no best score of its
    // own. Widened without its sign, -5 would arrive as 4294967291.
    for (int score : {5, 5, -5, INT_MIN, INT_MAX})
        manager->SubmitScore("Classic", score);
    const std::vector<std::pair<std::string, std::int64_t>> expected = {{"brisvan2.classic", 5},
                                                                        {"brisvan2.classic", 5},
                                                                        {"brisvan2.classic", -5},
                                                                        {"brisvan2.classic", INT_MIN},
                                                                        {"brisvan2.classic", INT_MAX}};
    EXPECT_EQ(sdk.Reports(), expected);
    sdk.reportsSucceed = false;
    sdk.AnswerReports(); // the success flag changes nothing
    // Still five after the failed answers: a report that fails is not sent again.
    EXPECT_EQ(sdk.Reports().size(), 5u);
}

TEST_F(GameServiceManagerTest, LeaderboardNamesBecomeTheIdsOfTheSettings) {
    // Replaces the whole settings value on a live manager, so the calls below must look the id up
    // each time.
    manager->settings =
        engine::ReadRecord<Brisvan::LeaderboardSettings>(
            R"({"boards": [{"name": "Classic", "id": "store.classic.v2"}, {"name": "Blank", "id": ""}]})")
            .value();
    manager->SubmitScore("Classic", 1);
    manager->ShowLeaderboard("Classic");
    manager->LoadScore("Classic", Record());
    // Drops the lines so far, so that the count at the end covers only the two names without an
    // id. The SDK's call list is not cleared and runs from the first submit.
    log.Clear();
    manager->ShowLeaderboard("Blank");  // no id: the name goes through, with a line
    manager->ShowLeaderboard("Weekly"); // not listed: the same
    manager->ShowAllLeaderboard();
    const std::vector<std::string> expected = {"Report:store.classic.v2=1",
                                               "Show:store.classic.v2",
                                               "Load:store.classic.v2",
                                               "Show:Blank",
                                               "Show:Weekly",
                                               "ShowAll"};
    EXPECT_EQ(sdk.Calls(), expected);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(LeaderboardSettingsTest, DefaultsToTheClassicBoardAndReadsTheSection) {
    // An empty section still yields the Classic board, and the lookup works both ways, from name
    // to id and back.
    const auto absent = engine::ReadRecord<Brisvan::LeaderboardSettings>("{}");
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent.value().IdOf("Classic"), "brisvan2.classic");
    EXPECT_EQ(absent.value().NameOf("brisvan2.classic"), "Classic");
    // The settings answer with nothing for an unlisted name; falling back to the name itself is
    // left to the manager.
    EXPECT_FALSE(absent.value().IdOf("Weekly"));

    // A map of names to ids in place of the list is an error that names the key, not a silent
    // return to the defaults.
    const auto wrong = engine::ReadRecord<Brisvan::LeaderboardSettings>(R"({"boards": {"Classic": "x"}})");
    EXPECT_FALSE(wrong);
    EXPECT_NE(wrong.error().find("boards"), std::string::npos) << wrong.error();
}

TEST_F(GameServiceManagerTest, WithNoSdkAtAllLeaderboardsAreOff) {
    // The SDK is taken away after the manager was created with one, so a pointer remembered from
    // then would still report it as initialised.
    rt.GetServices().SetGameServices(nullptr);
    manager->Initialize();
    EXPECT_FALSE(manager->IsInitialized());
    manager->LoadScore("Classic", Record());
    manager->SubmitScore("Classic", 3);
    manager->ShowAllLeaderboard();
    EXPECT_EQ(delivered, std::vector<int>{0});
}

TEST_F(GameServiceManagerTest, TheInstanceIsTheLiveManagerAndCallsThroughItAreSkippedWithoutOne) {
    EXPECT_EQ(GameServiceManager::Instance(), manager);
    Brisvan::WithInstance<GameServiceManager>(
        [&](GameServiceManager& m) { m.LoadScore("Classic", Record()); });
    // One waiting load proves that the function was run on the live manager.
    EXPECT_EQ(sdk.PendingLoads(), 1u);
    rt.Destroy(&manager->GetObject());
    Step();
    log.Clear();
    Brisvan::WithInstance<GameServiceManager>([&](GameServiceManager& m) { m.SubmitScore("Classic", 1); });
    // With no manager left, WithInstance does not run the function and logs a line with the type's
    // name instead. The empty reports confirm that nothing was sent.
    EXPECT_TRUE(log.Contains("GameServiceManager"));
    EXPECT_TRUE(sdk.Reports().empty());
}

// The facade on the headless backend's own leaderboard: the whole round trip of a clear and a
// restore, answered frames later on the main thread.
class GameServiceManagerOnDeviceTest : public testing_support::HeadlessFixture {};

TEST_F(GameServiceManagerOnDeviceTest, ASubmittedScoreComesBackInALaterFrame) {
    auto* manager = rt.CreateObject("Managers")->AddComponent<GameServiceManager>();
    std::optional<int> restored;
    // Asked before Initialize on purpose. The optional tells "answered with 0" from "not answered
    // yet", which a plain int could not.
    manager->LoadScore("Classic", [&](int score) { restored = score; });
    EXPECT_EQ(restored, 0) << "not signed in yet: answered at once";
    restored.reset();
    manager->Initialize();
    ASSERT_TRUE(manager->IsInitialized());

    // Both scores are sent, the lower one last, and the board must keep the higher: 12 comes back,
    // not 4.
    manager->SubmitScore("Classic", 12);
    manager->SubmitScore("Classic", 4);
    manager->LoadScore("Classic", [&](int score) { restored = score; });
    EXPECT_FALSE(restored);
    Step();
    EXPECT_FALSE(restored) << "a service answers after a round trip, not in the next frame";
    StepSeconds(0.5);
    EXPECT_EQ(restored, 12);

    restored.reset();
    // Signed in this time, so the 0 is the service's own answer and comes only after the wait.
    manager->LoadScore("Weekly", [&](int score) { restored = score; });
    StepSeconds(0.5);
    EXPECT_EQ(restored, 0) << "no score on that board";
}

} // namespace
