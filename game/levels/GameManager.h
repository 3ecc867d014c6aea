// Holds the selected play mode, on which every level query dispatches, and the game's title and
// links (settings).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/core/Instance.h"
#include "game/levels/GameMode.h"

namespace Brisvan {

class GameManager : public engine::Component, public SingleInstance<GameManager> {
public:
    GameMode SelectedMode = GameMode::None;

    // Scene data, from the settings document.
    std::string gameTitle = "Brisvan 2";
    std::string storeURL;
    std::string gameURL;
    std::string contactPage;     // the options dialog's feedback on a desktop
    std::string feedbackAddress; // and on a phone, by mail

    const std::string& GameTitle() const { return gameTitle; }
    const std::string& StoreURL() const { return storeURL; }
    const std::string& GameURL() const { return gameURL; }

    void Initialize();
};

} // namespace Brisvan
