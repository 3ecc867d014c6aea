// The settings the game supplies itself: its title, its links and feedback address, the size of
// the sound effect pool, the leaderboards and the ad units. Read from the resource
// "Settings/game"; every value has its default here, so a missing or broken document costs one
// log line and nothing else. The leaderboard and ads sections are read on their own, so a fault in
// one of them keeps only that section at its defaults.
#pragma once

#include <string>
#include <string_view>

#include "game/levels/LeaderboardSettings.h"
#include "utility/admob/AdMobSettings.h"

namespace engine {
class IResources;
}

namespace Brisvan {

struct AudioSettings {
    static constexpr int kMaxPoolSize = 32;
    int poolSize = 8; // effect players: how many effects can sound at once

    template <class V> void Fields(V& v) { v("poolSize", poolSize); }
};

struct GameSettings {
    static constexpr std::string_view kResource = "Settings/game";

    std::string gameTitle = "Brisvan 2";
    // The outward links, all in this one document: the publisher fills them in. An empty one is not
    // set, and the button that would open it is not shown (the browser shares its own page instead
    // of an unset store link). The packaging reads `homepage` from the same document for the
    // AppStream file and the Debian package, and leaves it out while it is empty.
    std::string storeLink;       // shared with the game's share text
    std::string otherAppsLink;   // "more apps"
    std::string contactPage;     // feedback on a desktop or in a browser
    std::string feedbackAddress; // feedback by mail on a phone
    std::string homepage;
    AudioSettings audio;
    LeaderboardSettings leaderboards;                                         // key "leaderboards"
    Orvik::AdMob::AdMobSettings ads = Orvik::AdMob::AdMobSettings::Shipped(); // key "ads"

    // The sections above read on their own are not listed here.
    template <class V> void Fields(V& v) {
        v("gameTitle", gameTitle);
        v("storeLink", storeLink);
        v("otherAppsLink", otherAppsLink);
        v("contactPage", contactPage);
        v("feedbackAddress", feedbackAddress);
        v("homepage", homepage);
        v("audio", audio);
    }
};

// The document's values over the defaults; the defaults alone, with one log line, when it is
// missing or cannot be read. A pool size outside 1..32 is logged and the default kept.
GameSettings LoadGameSettings(const engine::IResources* resources);

} // namespace Brisvan
