/*
 * Carries leaderboard requests from the game to the engine's game services, which are looked up
 * through the runtime on each call rather than kept. Board names are turned into service ids on
 * the way out, and a score on its way back is narrowed to the int the game works with.
 */
#include "game/levels/GameServiceManager.h"

#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/services/GameServices.h"
#include "engine/services/Log.h"

namespace Brisvan {

engine::IGameServices& GameServiceManager::Sdk() const {
    return GetRuntime().GetServices().GameServices();
}

// A name without an id still goes out: with the default boards, "Daily" would be sent as "Daily",
// with a warning each time.
std::string GameServiceManager::IdOf(std::string_view leaderboardname) const {
    if (auto id = settings.IdOf(leaderboardname)) return *id;
    engine::Log::Warning("GameServiceManager: no leaderboard id set for \"" + std::string(leaderboardname) +
                         "\"; using the name as its id");
    return std::string(leaderboardname);
}

void GameServiceManager::Initialize() {
    engine::Log::Debug("Initialize GameServiceManager...");
    engine::IGameServices& sdk = Sdk();
    // Asking first means a repeated call doesn't initialise a running SDK again.
    if (!sdk.IsInitialized()) sdk.Initialize();
}

bool GameServiceManager::IsInitialized() const {
    return Sdk().IsInitialized();
}

void GameServiceManager::ShowAllLeaderboard() {
    if (IsInitialized()) Sdk().ShowAllLeaderboards();
}

void GameServiceManager::ShowLeaderboard(std::string_view leaderboardname) {
    if (IsInitialized()) Sdk().ShowLeaderboard(IdOf(leaderboardname));
}

void GameServiceManager::SubmitScore(std::string_view leaderboardname, int score) {
    if (!IsInitialized()) return;
    Sdk().ReportScore(IdOf(leaderboardname), static_cast<std::int64_t>(score), [](bool) {});
}

void GameServiceManager::LoadScore(std::string_view leaderboardname,
                                   std::function<void(int score)> callback) {
    if (!IsInitialized()) {
        if (callback) callback(0);
        return;
    }
    // Captures only the callback: the answer may come after this component is gone.
    Sdk().LoadLocalPlayerScore(
        IdOf(leaderboardname), [callback = std::move(callback)](
                                   const std::string&, const std::optional<engine::LeaderboardScore>& score) {
            if (!callback) return;
            // A level past the 32-bit range is damage, not progress: wrapping it would restore
            // some unrelated level.
            if (score && (score->value < INT32_MIN || score->value > INT32_MAX)) {
                engine::Log::Error("GameServiceManager: the score " + std::to_string(score->value) + " on " +
                                   score->leaderboardId + " is out of range; read as no progress");
                return callback(0);
            }
            // The caller can't tell a missing score from a real 0. A score of 41 arrives as 41,
            // while 3000000000 has already been answered with 0 above.
            callback(score ? static_cast<int>(score->value) : 0);
        });
}

} // namespace Brisvan
