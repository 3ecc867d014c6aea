// A long session of random taps and presses over every screen, with dialogs opening and closing:
// nothing may break, objects must not pile up, and progress must never go down.
#include <random>

#include "tests/e2e/GameFixture.h"

namespace {

using e2e::GameTest;

TEST_F(GameTest, TwentyThousandRandomTapsAndPresses) {
    e2e::Game game(data.Path());
    ASSERT_TRUE(game.Run("wait 3.5"));
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> percent(0, 99), x(0, 1079), y(0, 1919);
    int saved = 0;
    std::vector<long> quietCounts; // objects on a quiet play screen, less the board's own
    for (int action = 0; action < 20000; ++action) {
        const int roll = percent(random);
        std::string command;
        if (roll < 55) {
            command = "tap " + std::to_string(x(random)) + " " + std::to_string(y(random));
        } else if (roll < 90) {
            const nlohmann::json s = game.State();
            std::vector<std::string> visible;
            for (const auto& b : s["buttons"])
                if (b["visible"]) visible.push_back(b["name"]);
            if (visible.empty()) continue;
            command = "press " + visible[std::uniform_int_distribution<std::size_t>(0, visible.size() - 1)(random)];
        } else if (roll < 97) {
            command = "wait 0." + std::to_string(percent(random) % 10);
        } else {
            command = "solve";
        }
        if (!game.Run(command)) {
            // A solve with no board on screen is refused; anything else is a fault.
            ASSERT_EQ(command, "solve") << game.Errors();
        }
        if (action % 50 == 0) {
            const nlohmann::json s = game.State();
            const int now = s["saved"];
            ASSERT_GE(now, saved) << "progress went down at action " << action;
            saved = now;
            if (s["scene"] == "PlayScene" && s["message"].is_null() && !s["options_open"] && !s["loading"] &&
                !s["board"].is_null())
                quietCounts.push_back(s["objects"].get<long>() - static_cast<long>(s["board"]["slots"].size()));
        }
    }
    ASSERT_GT(quietCounts.size(), 20u);
    // The least of each window: a leak lifts the floor, while a box or dialog still fading out
    // when a sample is taken lifts one sample only.
    const long early = *std::min_element(quietCounts.begin(), quietCounts.begin() + 10);
    const long late = *std::min_element(quietCounts.end() - 10, quietCounts.end());
    EXPECT_LE(late, early + 10) << "live objects grew from " << early << " to " << late;
    EXPECT_GT(saved, 0); // the session did clear levels
}

} // namespace
