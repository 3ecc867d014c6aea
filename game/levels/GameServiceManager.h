// The game's only contact with the game-services SDK, used for leaderboards: it mirrors progress
// to a leaderboard, reads the player's own score back and opens the SDK's leaderboard screens.
// Every operation first asks the SDK whether it is initialised, and does nothing (or delivers 0)
// when it is not. It holds no state: an answer that arrives after it is gone still reaches its
// callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/Instance.h"
#include "game/levels/LeaderboardSettings.h"

namespace engine {
class IGameServices;
}

namespace Brisvan {

class GameServiceManager : public engine::Component, public SingleInstance<GameServiceManager> {
public:
    // Set from the game's settings by the scene; which service id each leaderboard name means.
    LeaderboardSettings settings;

    void Initialize();
    bool IsInitialized() const;
    void ShowAllLeaderboard();
    void ShowLeaderboard(std::string_view leaderboardname);
    // The score goes out widened with its sign; the SDK's success flag is not looked at.
    void SubmitScore(std::string_view leaderboardname, int score);
    // Returns at once; `callback` runs once with the low 32 bits of the score when the SDK
    // answers, with 0 when the answer has no score record, and at once with 0 when the SDK is not
    // initialised.
    void LoadScore(std::string_view leaderboardname, std::function<void(int score)> callback);

private:
    engine::IGameServices& Sdk() const;
    std::string IdOf(std::string_view leaderboardname) const;
};

} // namespace Brisvan
