/*
 * Turns one JSON resource into the game's settings, falling back to defaults in pieces as small as
 * the fault allows. The main record is read first, and its failure gives up the whole document.
 * The same text is then parsed again to reach the two sections that Fields leaves out, and the
 * pool size is checked last.
 */
#include "content/GameSettings.h"

#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

namespace Brisvan {

GameSettings LoadGameSettings(const engine::IResources* resources) {
    const std::string name(GameSettings::kResource);
    // A null resources pointer is handled like a missing document.
    const auto text = resources ? resources->LoadText(name) : std::nullopt;
    if (!text) {
        engine::Log::Warning("Settings: no " + name + "; using the defaults");
        return {};
    }
    auto read = engine::ReadRecord<GameSettings>(*text);
    if (!read) {
        engine::Log::Error("Settings: " + name + ": " + read.error() + "; using the defaults");
        return {};
    }
    GameSettings settings = std::move(read).value();
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false); // well-formed: read above
    // An absent section is no error: the default stays and nothing is logged.
    if (const auto it = document.find("leaderboards"); it != document.end()) {
        auto boards = engine::ReadRecordFromJson<LeaderboardSettings>(*it);
        if (boards)
            settings.leaderboards = std::move(boards).value();
        else
            engine::Log::Error("Settings: " + name + ": leaderboards." + boards.error() + "; using the defaults");
    }
    if (const auto it = document.find("ads"); it != document.end()) settings.ads = Orvik::AdMob::AdMobSettings::FromJson(*it);
    const int pool = settings.audio.poolSize;
    // Only this value is reset: 0 or 33 becomes 8, while 1 and 32 pass.
    if (pool < 1 || pool > AudioSettings::kMaxPoolSize) {
        settings.audio.poolSize = AudioSettings{}.poolSize;
        engine::Log::Error("Settings: " + name + ": audio.poolSize " + std::to_string(pool) +
                           " is outside 1.." + std::to_string(AudioSettings::kMaxPoolSize) + "; using " +
                           std::to_string(settings.audio.poolSize));
    }
    return settings;
}

} // namespace Brisvan
