// Holds the selected play mode, on which every level query dispatches, and the game's title and
// links (settings).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Platform.h"
#include "game/core/Instance.h"
#include "game/levels/GameMode.h"
#include "game/modes/CalendarDate.h"

namespace Brisvan {

class GameManager : public engine::Component, public SingleInstance<GameManager> {
public:
    GameMode SelectedMode = GameMode::None;
    // The mode being played: the one game manager's SelectedMode, None without one.
    static GameMode CurrentMode();
    // The scene the level select's back returns to: the one it was opened from.
    std::string LevelSelectFrom = "MainScene";

    // Scene data, from the settings document. An empty link is one the publisher has not set: the
    // screens leave out the button that would open it.
    std::string gameTitle = "Brisvan 2";
    std::string storeURL;
    std::string gameURL;
    std::string contactPage;     // the options dialog's feedback on a desktop
    std::string feedbackAddress; // and on a phone, by mail

    const std::string& GameTitle() const { return gameTitle; }
    const std::string& StoreURL() const { return storeURL; }
    const std::string& GameURL() const { return gameURL; }
    bool CanShowMore() const { return !storeURL.empty(); }
    bool CanShare() const { return !gameURL.empty(); }
    // Where feedback goes on this kind of platform: a mail on a phone, the contact page elsewhere;
    // empty when that one is not set.
    static bool FeedbackByMail(engine::PlatformKind kind) {
        return kind == engine::PlatformKind::Android || kind == engine::PlatformKind::IOS;
    }
    bool CanSendFeedback(engine::PlatformKind kind) const {
        return !(FeedbackByMail(kind) ? feedbackAddress : contactPage).empty();
    }

    // Where a page reload comes back (the browser's; nothing elsewhere): the text kept before the
    // reload, and whom to tell the Classic level on screen, or nothing once the title is back.
    std::optional<std::string> resumeText;
    std::function<void(std::optional<int>)> playingLevel;

    // The level to open instead of the title, when the kept text names an open level; else
    // nothing, with one log line for a text that does not.
    std::optional<int> ResumeLevel(int saved, int count) const;
    void TellPlayingLevel(std::optional<int> level) const;

    // Where today comes from (the device's clock unless a test or a script fixes the day).
    std::function<Brisvan::Today()> today;
    Brisvan::Today Today() const { return today ? today() : SystemToday(); }

    void Initialize();
};

} // namespace Brisvan
