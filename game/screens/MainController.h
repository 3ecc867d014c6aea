// The title screen: reveals the title and its buttons, starts the music, and leads into play,
// the options dialog or the developer's other apps.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/core/Instance.h"
#include "game/levels/GameMode.h"

namespace Brisvan {

class Title;

class MainController : public engine::Component, public SingleInstance<MainController> {
public:
    engine::Handle<Title> title;
    std::vector<engine::Handle<engine::Object>> buttons; // in the order they pop in

    void DoStartClassic();
    void DoStart(GameMode mode);
    void DoOption();
    // The level select, behind the cover; its back comes here again.
    void DoLevelSelect();
    void DoMore();
    void HideElements();
    void ShowElements();

protected:
    void Start() override;
};

} // namespace Brisvan
