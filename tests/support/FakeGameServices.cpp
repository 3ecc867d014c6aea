/*
 * Logs each call as text and holds the completions until the test releases them. Loads queue up
 * and AnswerLoad or FailLoad takes the front one, so of loads A then B, A is answered first; held
 * reports are all released together by AnswerReports.
 */
#include "tests/support/FakeGameServices.h"

namespace testing_support {

void FakeGameServices::Initialize() {
    calls_.push_back("Initialize");
    if (initializeSignsIn) initialized = true;
}

void FakeGameServices::ShowAllLeaderboards() {
    calls_.push_back("ShowAll");
}

void FakeGameServices::ShowLeaderboard(std::string_view leaderboardId) {
    calls_.push_back("Show:" + std::string(leaderboardId));
}

void FakeGameServices::ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done) {
    calls_.push_back("Report:" + std::string(leaderboardId) + "=" + std::to_string(score));
    reports_.emplace_back(std::string(leaderboardId), score);
    reportDones_.push_back(std::move(done));
}

void FakeGameServices::LoadLocalPlayerScore(std::string_view leaderboardId, ScoreLoaded done) {
    calls_.push_back("Load:" + std::string(leaderboardId));
    loads_.push_back({std::string(leaderboardId), std::move(done)});
}

bool FakeGameServices::AnswerLoad(std::int64_t value) {
    if (loads_.empty()) return false;
    HeldLoad load = std::move(loads_.front());
    // The entry leaves the queue before its completion runs, so a completion that loads again
    // simply joins the back.
    loads_.pop_front();
    if (load.done) load.done("", engine::LeaderboardScore{load.id, value});
    return true;
}

bool FakeGameServices::FailLoad(std::string error) {
    if (loads_.empty()) return false;
    HeldLoad load = std::move(loads_.front());
    loads_.pop_front();
    if (load.done) load.done(error, std::nullopt);
    return true;
}

void FakeGameServices::AnswerReports() {
    std::deque<ReportDone> batch;
    // Swapping first leaves a report made inside a completion for the next AnswerReports, instead
    // of growing the deque being walked.
    batch.swap(reportDones_);
    for (auto& done : batch)
        if (done) done(reportsSucceed);
}

} // namespace testing_support
