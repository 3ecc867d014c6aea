// A game-services SDK scripted by the test: signed in or not, and every load held until the test
// answers it (with a score record of any 64-bit value, or an error and no record). Every call is
// recorded, so a test can tell that the SDK was left untouched.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/GameServices.h"

namespace testing_support {

class FakeGameServices : public engine::IGameServices {
public:
    bool initialized = true;
    // Whether Initialize signs in (a real one may fail, or take its time).
    bool initializeSignsIn = true;
    // What held report completions receive.
    bool reportsSucceed = true;

    bool IsInitialized() const override { return initialized; }
    void Initialize() override;
    void ShowAllLeaderboards() override;
    void ShowLeaderboard(std::string_view leaderboardId) override;
    void ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done) override;
    void LoadLocalPlayerScore(std::string_view leaderboardId, ScoreLoaded done) override;

    // Answers the oldest held load with a record of `value`, or with `error` and no record.
    // False when no load is waiting.
    bool AnswerLoad(std::int64_t value);
    bool FailLoad(std::string error = "network error");
    // Runs the completions of every held report.
    void AnswerReports();
    std::size_t PendingLoads() const { return loads_.size(); }

    // Every operation other than the initialised query, in order ("Initialize", "ShowAll",
    // "Show:<id>", "Report:<id>=<score>", "Load:<id>").
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<std::pair<std::string, std::int64_t>>& Reports() const { return reports_; }

private:
    struct HeldLoad {
        std::string id;
        ScoreLoaded done;
    };
    std::vector<std::string> calls_;
    std::vector<std::pair<std::string, std::int64_t>> reports_;
    std::deque<HeldLoad> loads_;
    std::deque<ReportDone> reportDones_;
};

} // namespace testing_support
