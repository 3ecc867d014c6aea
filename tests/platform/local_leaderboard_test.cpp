// The local leaderboard service: signed in on request, the best score of each board kept and
// replaced durably, damaged files set aside, and every answer given frames later on the main
// thread, as a remote service would.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/Log.h"
#include "platform/common/LocalLeaderboard.h"
#include "tests/support/FakeTextStorage.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::LocalLeaderboard;
using testing_support::TempFolder;

// What one load delivered; `calls` counts deliveries.
struct Loaded {
    int calls = 0;
    std::string error;
    std::optional<engine::LeaderboardScore> score;

    // The returned callback writes through `this`, so the Loaded must stay where it is until the
    // answer has come. Load below returns its copy after the delivery for that reason.
    engine::IGameServices::ScoreLoaded Sink() {
        return [this](const std::string& e, const std::optional<engine::LeaderboardScore>& s) {
            // Counting before storing makes a second delivery show up as calls == 2, where the
            // stored values alone would just be overwritten.
            ++calls, error = e, score = s;
        };
    }
};

class LocalLeaderboardTest : public ::testing::Test {
protected:
    // Quiet mode does not hide lines from the LogCapture member: the tests below still count and
    // search them.
    LocalLeaderboardTest() { engine::Log::SetQuiet(true); }

    fs::path Folder() const { return tmp / "data/brisvan2"; }
    fs::path File() const { return Folder() / LocalLeaderboard::kFileName; }

    // Each call builds a new service over the folder it is given, so a second Make(Folder()) in a
    // test stands for a restart of the game: whatever it knows was read back from disk.
    std::unique_ptr<LocalLeaderboard> Make(fs::path folder, int answerFrames = 1) {
        auto board =
            std::make_unique<LocalLeaderboard>(LocalLeaderboard::Options{std::move(folder), answerFrames});
        // The service holds the address of the fixture's queue. Boards are locals of the test
        // bodies, so they are gone before the queue is.
        board->SetMainThread(&queue);
        return board;
    }
    // Reports and waits for the answer.
    bool Report(LocalLeaderboard& board, std::string_view id, std::int64_t score) {
        // An empty optional means "not answered yet", which keeps a refusal (false) apart from
        // silence and lets either answer end the loop.
        std::optional<bool> done;
        board.ReportScore(id, score, [&](bool ok) { done = ok; });
        // Draining stops when the queue runs dry as well as when the answer comes, so a lost
        // answer fails the expectation below instead of hanging the test.
        while (!done && !queue.Empty())
            queue.Drain();
        EXPECT_TRUE(done.has_value());
        return done.value_or(false);
    }
    Loaded Load(LocalLeaderboard& board, std::string_view id) {
        Loaded loaded;
        board.LoadLocalPlayerScore(id, loaded.Sink());
        // The same bounded wait as in Report; the check after it also catches an answer delivered
        // twice within one drain.
        while (loaded.calls == 0 && !queue.Empty())
            queue.Drain();
        EXPECT_EQ(loaded.calls, 1);
        return loaded;
    }
    // Lists the damaged or outdated copies by name prefix. The folder must exist when this is
    // called, since directory_iterator throws on a missing one.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(Folder()))
            if (e.path().filename().string().starts_with("leaderboard.json.corrupt-"))
                found.push_back(e.path());
        return found;
    }

    TempFolder tmp;
    engine::LogCapture log;
    engine::MainThreadQueue queue;
};

TEST_F(LocalLeaderboardTest, SignsInOnlyWhenAskedAndRefusesEverythingUntilThen) {
    auto board = Make(Folder());
    std::vector<std::size_t> shown;
    board->SetShowPanel([&](const auto& scores) { shown.push_back(scores.size()); });
    EXPECT_FALSE(board->IsInitialized());
    // Not being signed in is still answered: the callback gets false, and a load gets an error
    // text, so a caller that waits for its answer is not left hanging.
    EXPECT_FALSE(Report(*board, "a", 5));
    const Loaded before = Load(*board, "a");
    EXPECT_EQ(before.error, "not signed in");
    EXPECT_FALSE(before.score);
    board->ShowAllLeaderboards();
    board->ShowLeaderboard("a");
    // The panel was wired before these calls, so an empty list means the requests were refused,
    // not that there was nobody to show them to.
    EXPECT_TRUE(shown.empty());
    // The refused report of 5 must leave no trace on disk, or a later sign-in would read it back.
    EXPECT_FALSE(fs::exists(File()));

    board->Initialize();
    board->Initialize(); // harmless
    EXPECT_TRUE(board->IsInitialized());
    EXPECT_TRUE(Report(*board, "a", 5));
    EXPECT_EQ(Load(*board, "a").score->value, 5);
}

// Both requests are made before the first drain, and the answers must come with drain number
// `frames`. For 3, the checks after 0, 1 and 2 drains still see nothing, and the third drain
// delivers both.
TEST_F(LocalLeaderboardTest, AnswersArriveAfterTheirFramesNeverInsideTheCall) {
    for (int frames : {1, 3, 10}) {
        auto board = Make({}, frames);
        board->Initialize();
        Loaded loaded;
        std::optional<bool> reported;
        board->ReportScore("a", 7, [&](bool ok) { reported = ok; });
        // Asked in the same frame as the report, before the report has been answered, yet this
        // load must already deliver 7.
        board->LoadLocalPlayerScore("a", loaded.Sink());
        for (int drained = 0; drained < frames; ++drained) {
            EXPECT_EQ(loaded.calls, 0) << frames << " frames, after " << drained;
            EXPECT_FALSE(reported) << frames << " frames, after " << drained;
            queue.Drain();
        }
        EXPECT_EQ(loaded.calls, 1) << frames;
        EXPECT_EQ(reported, true) << frames;
        ASSERT_TRUE(loaded.score);
        EXPECT_EQ(loaded.score->leaderboardId, "a");
        EXPECT_EQ(loaded.score->value, 7);
        EXPECT_TRUE(queue.Empty()) << "an answer runs once";
    }
}

class LocalLeaderboardOnRuntimeTest : public testing_support::RuntimeFixture {};

TEST_F(LocalLeaderboardOnRuntimeTest, TheAnswerRunsOnTheMainThreadInALaterFrame) {
    LocalLeaderboard board({.folder = {}, .answerFrames = 6});
    board.SetMainThread(&rt.GetMainThreadQueue());
    board.Initialize();
    Step();
    // With answerFrames at 6 and the question asked in frame N, five steps reach N + 5 with no
    // answer and the sixth, frame N + 6, brings it.
    const std::uint64_t askedIn = rt.GetTime().FrameCount();
    std::optional<std::uint64_t> answeredIn;
    // A default thread id names no thread, so it cannot equal the test's own id unless the
    // callback has set it.
    std::thread::id answeredOn;
    board.LoadLocalPlayerScore("a", [&](const std::string&, const std::optional<engine::LeaderboardScore>&) {
        answeredIn = rt.GetTime().FrameCount();
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answeredIn);
    Step(5);
    EXPECT_FALSE(answeredIn);
    Step();
    ASSERT_TRUE(answeredIn);
    EXPECT_EQ(*answeredIn, askedIn + 6);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(LocalLeaderboardTest, KeepsTheBestScoreOfEachBoard) {
    auto board = Make({});
    board->Initialize();
    struct Step {
        const char* id;
        std::int64_t score;
    };
    // Board a goes 5, 12, 12, 12. Board b takes -3 as its first score, so no score must not count
    // as zero, and INT64_MIN then fails to replace it. A report that beats nothing still answers
    // true.
    const Step steps[] = {{"a", 5},  {"a", 12},        {"a", 7},        {"b", -3},
                          {"a", 12}, {"b", INT64_MIN}, {"c", INT64_MAX}};
    for (const Step& s : steps)
        EXPECT_TRUE(Report(*board, s.id, s.score)) << s.id << " " << s.score;

    EXPECT_EQ(Load(*board, "a").score->value, 12);
    EXPECT_EQ(Load(*board, "b").score->value, -3);
    EXPECT_EQ(Load(*board, "c").score->value, INT64_MAX);
    const Loaded none = Load(*board, "d");
    EXPECT_EQ(none.error, "no score");
    EXPECT_FALSE(none.score);

    const auto scores = board->Scores();
    // Board d was loaded but not reported, so it must not appear. The rest come in id order, which
    // the index checks rely on.
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].leaderboardId, "a");
    EXPECT_EQ(scores[2].leaderboardId, "c");
    // Asking for a board without a score is an ordinary answer and leaves no line in the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalLeaderboardTest, TheBestSurvivesARestartWrittenWhole) {
    {
        auto board = Make(Folder()); // the folder does not exist yet
        board->Initialize();
        EXPECT_TRUE(Report(*board, "brisvan2.classic", 12));
        EXPECT_TRUE(Report(*board, "brisvan2.classic", 3));
        // Needs more than 32 bits: cut down to an int on the way to disk or back, it would return
        // as 5.
        EXPECT_TRUE(Report(*board, "big", (std::int64_t{1} << 40) + 5));
        // The lowest possible value is a real score here. Code that used it as a marker for "none"
        // would lose this board.
        EXPECT_TRUE(Report(*board, "low", INT64_MIN));
    }
    // The new text goes to a temporary file that then takes the real name, so none may be left
    // behind after a successful write.
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
    const auto onDisk = nlohmann::json::parse(tmp.Read("data/brisvan2/leaderboard.json"));
    // The document is one object with ids as keys and plain numbers as values. The later report of
    // 3 must not have replaced the 12.
    EXPECT_EQ(onDisk["brisvan2.classic"], 12);

    auto board = Make(Folder());
    EXPECT_TRUE(board->Scores().empty()) << "read when signing in, not before";
    board->Initialize();
    EXPECT_EQ(Load(*board, "brisvan2.classic").score->value, 12);
    EXPECT_EQ(Load(*board, "big").score->value, (std::int64_t{1} << 40) + 5);
    EXPECT_EQ(Load(*board, "low").score->value, INT64_MIN);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalLeaderboardTest, ADamagedFileIsMovedAsideAndTheBoardsStartEmpty) {
    // Two kinds of damage: text that is not valid JSON, such as an object cut short or bytes that
    // are not UTF-8, and valid JSON of the wrong shape, an array or a bare number where an object
    // is expected.
    const char* broken[] = {"{\"brisvan2.classic\": 4", "", "[1, 2]", "12", "\xff\xfe{}"};
    for (const char* text : broken) {
        // Clears the copies set aside by the previous round; otherwise the count of one below
        // would grow with each text.
        fs::remove_all(Folder());
        tmp.Write("data/brisvan2/leaderboard.json", text);
        log.Clear();
        auto board = Make(Folder());
        board->Initialize();
        EXPECT_TRUE(board->Scores().empty()) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_NE(log.Lines()[0].find("moved aside"), std::string::npos) << log.Lines()[0];
        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u) << text;
        // TempFolder reads by a path relative to its root, while the directory listing gives full
        // paths, hence the conversion.
        EXPECT_EQ(tmp.Read(fs::relative(aside[0], tmp.Path())), text) << "kept as it was";

        // With the damaged text out of the way, the next report writes a fresh file. The restarted
        // board must read it without setting a second copy aside.
        EXPECT_TRUE(Report(*board, "brisvan2.classic", 5));
        auto restarted = Make(Folder());
        restarted->Initialize();
        EXPECT_EQ(Load(*restarted, "brisvan2.classic").score->value, 5) << text;
        EXPECT_EQ(SetAside().size(), 1u);
    }
}

// Scores of no use are logged by id and the file as it was is kept aside before the first
// write that leaves them out; a whole number written as 5.0 is the score 5.
TEST_F(LocalLeaderboardTest, ScoresOfNoUseAreLoggedByIdAndKeptAsideBeforeAWriteDropsThem) {
    // Ten ids, three usable: a, e (exactly INT64_MIN) and g. The other seven are a fraction, a
    // string, 2^64 - 1 which fits only an unsigned integer, null, a boolean, an object, and a
    // number far beyond 64 bits.
    const std::string text =
        R"({"a": 1, "b": 1.5, "c": "9", "d": 18446744073709551615, "e": -9223372036854775808, "f": null,
            "g": 5.0, "h": true, "i": {"v": 5}, "j": 1e300})";
    tmp.Write("data/brisvan2/leaderboard.json", text);
    auto board = Make(Folder());
    board->Initialize();
    const auto scores = board->Scores();
    ASSERT_EQ(scores.size(), 3u);
    // The indexes follow id order among the usable scores, so 0, 1 and 2 are a, e and g.
    EXPECT_EQ(scores[0].value, 1);
    EXPECT_EQ(scores[1].value, INT64_MIN);
    EXPECT_EQ(scores[2].value, 5) << "g";
    EXPECT_EQ(log.Lines().size(), 7u) << "one line an id";
    for (const char* id : {"b holds", "c holds", "d holds", "f holds", "h holds", "i holds", "j holds"})
        EXPECT_TRUE(log.Contains(id)) << id;
    EXPECT_TRUE(SetAside().empty()) << "nothing kept aside before a write needs it";

    // 2 beats the stored 1, so this report must write. That write drops the seven unusable
    // entries, which is why the whole original text has to be copied aside first.
    EXPECT_TRUE(Report(*board, "a", 2));
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(tmp.Read(fs::relative(aside[0], tmp.Path())), text) << "kept as it was";
    // By now the file holds just what the service itself wrote, so a second improvement needs no
    // further copy.
    EXPECT_TRUE(Report(*board, "a", 3));
    EXPECT_EQ(SetAside().size(), 1u) << "once, before the first write";
}

// Tests run as root, which ignores permissions: a folder where the temporary file goes blocks
// the write instead.
TEST_F(LocalLeaderboardTest, AFailedWriteKeepsTheBestAndTheNextReportWritesIt) {
    auto board = Make(Folder());
    board->Initialize();
    // Puts a good file in place first, so the failed write below has something it could damage.
    ASSERT_TRUE(Report(*board, "a", 1));
    const std::string before = tmp.Read("data/brisvan2/leaderboard.json");

    // The temporary name is now a directory, which cannot be opened for writing. The child inside
    // also stops a plain remove from clearing it, since that fails on a directory that is not
    // empty.
    fs::create_directories(Folder() / "leaderboard.json.tmp/x");
    log.Clear();
    EXPECT_FALSE(Report(*board, "a", 9));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(tmp.Read("data/brisvan2/leaderboard.json"), before);
    // Memory is ahead of the disk here: the load gives 9 while the file still holds 1. The report
    // answered false because the score was not stored durably, not because it was rejected.
    EXPECT_EQ(Load(*board, "a").score->value, 9);

    fs::remove_all(Folder() / "leaderboard.json.tmp");
    // The 2 loses to the 9 in memory, so a service that wrote only on improvement would skip this
    // write and lose the 9 at the next restart.
    EXPECT_TRUE(Report(*board, "a", 2)) << "no better, but the best is still unwritten";
    auto restarted = Make(Folder());
    restarted->Initialize();
    EXPECT_EQ(Load(*restarted, "a").score->value, 9);
}

TEST_F(LocalLeaderboardTest, ScreensListTheStoredScores) {
    auto board = Make({});
    board->Initialize();
    board->ShowAllLeaderboards();
    // With no panel callback set, the request ends as a log line, not as a call through an empty
    // function.
    EXPECT_EQ(log.Lines().size(), 1u) << "no screen wired";

    std::vector<std::vector<engine::LeaderboardScore>> shown;
    board->SetShowPanel([&](const auto& scores) { shown.push_back(scores); });
    board->ShowAllLeaderboards();
    Report(*board, "b", 4);
    Report(*board, "a", 7);
    board->ShowAllLeaderboards();
    board->ShowLeaderboard("b");
    board->ShowLeaderboard("none");
    // Of the five screen requests, the first came before the panel was wired, which leaves four.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].empty());
    ASSERT_EQ(shown[1].size(), 2u);
    // Board b was reported first, yet a leads: the list is in id order, not in order of reporting.
    EXPECT_EQ(shown[1][0].leaderboardId, "a");
    EXPECT_EQ(shown[1][0].value, 7);
    ASSERT_EQ(shown[2].size(), 1u);
    EXPECT_EQ(shown[2][0].value, 4);
    // An unknown id still opens the screen, with an empty list.
    EXPECT_TRUE(shown[3].empty());
}

TEST_F(LocalLeaderboardTest, WithoutAMainThreadItAnswersAtOnceWithALine) {
    LocalLeaderboard board({});
    board.Initialize();
    Loaded loaded;
    // SetMainThread was not called, so there is no queue to wait on and the callback has to run
    // inside this call. The count is checked without any draining.
    board.LoadLocalPlayerScore("a", loaded.Sink());
    EXPECT_EQ(loaded.calls, 1);
    EXPECT_EQ(loaded.error, "no score");
    EXPECT_TRUE(log.Contains("no main thread"));
}

// The browser keeps the file's text in its storage instead: the same document, the same rules.
TEST_F(LocalLeaderboardTest, AStorageOfTextHoldsTheSameDocumentAsTheFile) {
    testing_support::FakeTextStorage storage;
    // Each call signs in a new board over the same storage, which stands for a reload of the page.
    // Options also names the folder, so the checks below can show that the storage takes its
    // place.
    const auto inStorage = [&] {
        auto board = std::make_unique<LocalLeaderboard>(
            LocalLeaderboard::Options{.folder = Folder(), .answerFrames = 1, .storage = storage.Storage()});
        board->SetMainThread(&queue);
        board->Initialize();
        return board;
    };
    auto onDisk = Make(Folder());
    onDisk->Initialize();
    auto board = inStorage();
    for (auto* b : {onDisk.get(), board.get()}) {
        EXPECT_TRUE(Report(*b, "brisvan2.classic", 12));
        EXPECT_TRUE(Report(*b, "big", INT64_MAX));
    }
    // One write for each report that improved a board, both made by the storage board; the other
    // one writes to the folder.
    EXPECT_EQ(storage.writes, 2);
    EXPECT_EQ(storage.text, tmp.Read("data/brisvan2/leaderboard.json")) << "the same text";
    // Deleting the file leaves the storage as the only source, so the 12 read next cannot have
    // come from disk.
    fs::remove_all(Folder());
    EXPECT_EQ(Load(*inStorage(), "brisvan2.classic").score->value, 12) << "read back from the storage alone";
    EXPECT_FALSE(fs::exists(Folder())) << "the folder is not used";

    // A refused write keeps the best in memory; the next report writes it.
    storage.refuseWrites = true;
    EXPECT_FALSE(Report(*board, "brisvan2.classic", 20));
    EXPECT_EQ(log.Lines().size(), 1u);
    storage.refuseWrites = false;
    // A score of 1 improves nothing, but 20 is still waiting to be written. The next line proves
    // it arrived by reading with a fresh board.
    EXPECT_TRUE(Report(*board, "brisvan2.classic", 1));
    EXPECT_EQ(Load(*inStorage(), "brisvan2.classic").score->value, 20);

    // Damaged text: one line, empty boards, the text kept aside, and the next report replaces it.
    for (const char* text : {"{\"a\": ", "[]"}) {
        storage.text = text;
        // The storage object is shared by the whole test, so copies from the previous round are
        // cleared to keep the count at one.
        storage.aside.clear();
        log.Clear();
        auto damaged = inStorage();
        EXPECT_TRUE(damaged->Scores().empty()) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        ASSERT_EQ(storage.aside.size(), 1u) << text;
        EXPECT_EQ(storage.aside.begin()->second, text);
        EXPECT_TRUE(Report(*damaged, "a", 3));
        EXPECT_EQ(Load(*inStorage(), "a").score->value, 3) << text;
    }
    // Text that could not be read, or kept aside, is never written over.
    for (const bool refuseReads : {true, false}) {
        // In the first round the text cannot be read; in the second it is read and found damaged,
        // but the copy aside is refused. Either way the stored text is the only copy left.
        storage.text = "{\"a\": 9";
        storage.refuseReads = refuseReads;
        storage.refuseAside = !refuseReads;
        log.Clear();
        auto untouched = inStorage();
        EXPECT_TRUE(untouched->Scores().empty());
        EXPECT_TRUE(log.Contains(refuseReads ? "SecurityError" : "QuotaExceededError"));
        // The storage works again before the report, so the false answer comes from the board: it
        // remembers from sign-in that this text must not be replaced.
        storage.refuseReads = storage.refuseAside = false;
        EXPECT_FALSE(Report(*untouched, "a", 4));
        EXPECT_EQ(storage.text, "{\"a\": 9");
    }
}

// A score nested 100,000 deep would overflow the stack when the log line quotes it: the text is
// refused as damaged before it is parsed, and kept aside; a long score of no use is quoted short.
TEST_F(LocalLeaderboardTest, DeeplyNestedTextIsKeptAsideAndLongScoresAreQuotedShort) {
    testing_support::FakeTextStorage storage;
    const auto inStorage = [&] {
        auto board = std::make_unique<LocalLeaderboard>(
            LocalLeaderboard::Options{.folder = {}, .answerFrames = 1, .storage = storage.Storage()});
        board->SetMainThread(&queue);
        board->Initialize();
        return board;
    };
    // Brackets are balanced, so depth is the only thing wrong with this text.
    const std::string deep =
        R"({"brisvan2.classic": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    storage.text = deep;
    auto board = inStorage();
    EXPECT_TRUE(board->Scores().empty());
    // The object is level 1 and its first 21 bytes come before the brackets, so the first '[' is
    // at byte 21, counted from 0. The 64th '[' is at byte 21 + 63 = 84 and would open level 65.
    EXPECT_TRUE(log.Contains("cannot be parsed (nested deeper than 64 levels at byte 84)"));
    ASSERT_EQ(storage.aside.size(), 1u);
    EXPECT_EQ(storage.aside.begin()->second, deep);
    EXPECT_TRUE(Report(*board, "brisvan2.classic", 4));
    EXPECT_EQ(Load(*inStorage(), "brisvan2.classic").score->value, 4);

    log.Clear();
    // Only the second entry is unusable, so the file as a whole is still accepted and the first
    // score loads as usual.
    storage.text = R"({"brisvan2.classic": 5, "other": ")" + std::string(100000, 'x') + "\"}";
    EXPECT_EQ(Load(*inStorage(), "brisvan2.classic").score->value, 5);
    ASSERT_TRUE(log.Contains("other holds \"xxxx"));
    // The bad value has 100,000 characters, so a bound of 400 holds only if the quote is cut.
    for (const std::string& line : log.Lines())
        EXPECT_LT(line.size(), 400u);
}

} // namespace
