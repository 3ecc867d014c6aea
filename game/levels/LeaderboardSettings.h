// Which leaderboard of the game-services platform each of the game's leaderboard names stands
// for. A section of the game's settings document, for example
//   {"boards": [{"name": "Classic", "id": "brisvan2.classic"}]}
// An absent "boards" keeps the default below; a given one replaces it whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brisvan {

struct LeaderboardBoard {
    std::string name; // the game's name, as the game's code passes it ("Classic", "Endless")
    std::string id;   // the service's id

    template <class V> void Fields(V& v) {
        v("name", name);
        v("id", id);
    }
};

struct LeaderboardSettings {
    std::vector<LeaderboardBoard> boards = {{"Classic", "brisvan2.classic"}, {"Endless", "brisvan2.endless"}};

    template <class V> void Fields(V& v) { v("boards", boards); }

    // The service's id of a game name; nothing when no board of that name has an id.
    std::optional<std::string> IdOf(std::string_view name) const {
        for (const LeaderboardBoard& b : boards)
            if (b.name == name && !b.id.empty()) return b.id;
        return std::nullopt;
    }
    // The game name of a service id, for showing it; nothing when no board has that id.
    std::optional<std::string> NameOf(std::string_view id) const {
        for (const LeaderboardBoard& b : boards)
            if (b.id == id && !b.id.empty()) return b.name;
        return std::nullopt;
    }
};

} // namespace Brisvan
