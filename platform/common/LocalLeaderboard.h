// The leaderboard service of a device without one: this device's best score on each board, kept
// in "leaderboard.json" beside the preferences and replaced durably (in the browser, that text in
// the page's storage). It behaves as a remote service does: it is signed in by Initialize, and
// answers reports and loads some frames later on the main thread, through the runtime's
// main-thread queue. Its screens are the game's own panel, opened through a hook the composition
// root wires, so this layer needs nothing of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/GameServices.h"
#include "platform/common/TextStorage.h"

namespace platform {

class LocalLeaderboard final : public engine::IGameServices {
public:
    static constexpr const char* kFileName = "leaderboard.json";

    struct Options {
        // Where the file lives; empty keeps the scores in memory only.
        std::filesystem::path folder;
        // How many frames an answer takes (at least 1), like a round trip to a server.
        int answerFrames = 6;
        // Where the file's text lives instead when there is no disk; when set, `folder` is unused.
        TextStorage storage{};
    };
    // Opens a leaderboard screen listing these scores (all boards, or the one asked for when it
    // has a score; empty when there is nothing to list).
    using ShowPanel = std::function<void(const std::vector<engine::LeaderboardScore>& scores)>;

    explicit LocalLeaderboard(Options options);

    // The queue answers go through; until it is set (or after it is cleared) completions run at
    // once with a log line. The queue must outlive its use here.
    void SetMainThread(engine::MainThreadQueue* queue) { queue_ = queue; }
    void SetShowPanel(ShowPanel show) { show_ = std::move(show); }

    // Signs in: reads the file. A file that cannot be parsed is moved aside (a storage's text kept
    // aside under its own name) with one log line, and the boards start empty. One that cannot be
    // read at all is left as it is and never written over. Scores of no use (not integers) are
    // logged by id, and the text is kept aside before the first write that leaves them out.
    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    void ShowAllLeaderboards() override;
    void ShowLeaderboard(std::string_view leaderboardId) override;
    // Keeps the higher of the stored best and `score`. Succeeds when the best is on storage (or
    // the score was no better); a failed write keeps the best in memory and the next report
    // writes again.
    void ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done) override;
    // The stored best, or the error "no score" and no record when the board has none.
    void LoadLocalPlayerScore(std::string_view leaderboardId, ScoreLoaded done) override;

    // Every stored best, ordered by leaderboard id.
    std::vector<engine::LeaderboardScore> Scores() const;
    std::filesystem::path FilePath() const;

private:
    void Load();
    void Damaged(const std::string& reason, const std::string& text);
    bool KeepSkippedAside();
    std::string Where() const; // the file or the storage, for log lines
    bool Write();
    void Later(std::function<void()> answer);

    Options options_;
    engine::MainThreadQueue* queue_ = nullptr;
    ShowPanel show_;
    bool initialized_ = false;
    bool unwritten_ = false;   // memory holds a best the file does not
    bool untouchable_ = false; // the file or text could not be read (or kept aside): never written over
    std::optional<std::string> skippedText_; // as read, while it holds scores a write leaves out
    std::map<std::string, std::int64_t, std::less<>> best_;
};

} // namespace platform
