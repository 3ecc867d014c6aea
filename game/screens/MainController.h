// The title screen: reveals the title and its buttons, starts the music, and leads into play
// (Classic, the daily, the endless run), the options dialog or the developer's other apps.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/levels/GameMode.h"

namespace Brisvan {

class Title;

class MainController : public engine::Component, public SingleInstance<MainController> {
public:
    engine::Handle<Title> title;
    std::vector<engine::Handle<engine::Object>> buttons; // in the order they pop in
    // The mode pills' state: today's date with a tick once cleared, the run's count.
    engine::Handle<engine::Text> DailyCaption, EndlessCaption;
    engine::Handle<engine::Object> DailyMark;

    void DoStartClassic();
    void DoStartDaily();
    void DoStartEndless();
    void UpdateModeCaptions();
    void DoStart(GameMode mode);
    // DoStart behind the transition cover.
    void DoStartCovered(GameMode mode);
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
