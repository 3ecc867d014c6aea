// The game-services SDK as the game sees it: leaderboards addressed by the service's own ids, a
// sign-in state, the service's leaderboard screens, score reports and the local player's score.
// NullGameServices is the form of a device without any: never initialised, nothing stored.
//
// Every call comes from the main thread. A completion runs once, on the main thread, and a real
// service runs it later (after a round trip), never inside the call that started it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One player's score on one leaderboard, as the service keeps it.
struct LeaderboardScore {
    std::string leaderboardId;
    std::int64_t value = 0;
};

class IGameServices {
public:
    using ReportDone = std::function<void(bool success)>;
    // Either a record (the error is then empty) or an error message and no record.
    using ScoreLoaded =
        std::function<void(const std::string& error, const std::optional<LeaderboardScore>& score)>;

    virtual ~IGameServices() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the service (sign-in); calling it again while it runs or after it is harmless.
    virtual void Initialize() = 0;
    virtual void ShowAllLeaderboards() = 0;
    virtual void ShowLeaderboard(std::string_view leaderboardId) = 0;
    virtual void ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done) = 0;
    virtual void LoadLocalPlayerScore(std::string_view leaderboardId, ScoreLoaded done) = 0;
};

// Nothing to sign in to. With no service to wait for, its completions run at once: a report
// fails and a load ends in an error.
class NullGameServices final : public IGameServices {
public:
    bool IsInitialized() const override { return false; }
    void Initialize() override;
    void ShowAllLeaderboards() override {}
    void ShowLeaderboard(std::string_view) override {}
    void ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done) override;
    void LoadLocalPlayerScore(std::string_view leaderboardId, ScoreLoaded done) override;

private:
    bool told_ = false; // the "no service" line is written once
};

} // namespace engine
