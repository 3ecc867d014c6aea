// The tutorial pages of the play screen: the texts of the level on screen, one page at a time,
// with previous and next buttons, and the greeting that shows when a level is cleared.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/core/Instance.h"
#include "game/screens/TutorialElement.h"

namespace Brisvan {

class TutorialController : public engine::Component, public SingleInstance<TutorialController> {
public:
    engine::Handle<engine::Object> PrevButton;
    engine::Handle<engine::Object> NextButton;
    std::vector<engine::Handle<TutorialElement>> Tutorials;
    int CurrentLevel = 0;
    int CurrentPage = 0;

    void Init();
    void UpdateTutorial(int level);
    int LastPage() const;
    void ShowElement();
    void NextPage();
    void PrevPage();
    void UpdatePage(int page);
    void ShowButtons();
    void HideButtons();
    void HideAllElement(bool init);
    void ShowClearEvent();
};

} // namespace Brisvan
