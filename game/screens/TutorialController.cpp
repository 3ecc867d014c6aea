/*
 * Gathers the tutorial elements under its object and shows those whose level and page match
 * CurrentLevel and CurrentPage. Init must run first, since the other methods walk the list it
 * fills. A page change sets CurrentPage and then calls ShowElement, which starts every element
 * fading out before it shows the matches.
 */
#include "game/screens/TutorialController.h"

namespace Brisvan {

void TutorialController::Init() {
    Tutorials.clear();
    for (TutorialElement* e : GetObject().GetComponentsInChildren<TutorialElement>())
        Tutorials.push_back(engine::HandleTo(e));
    for (auto& e : Tutorials)
        e->Init();
    CurrentLevel = 0;
    CurrentPage = 0;
    HideAllElement(true);
}

void TutorialController::UpdateTutorial(int level) {
    CurrentLevel = level;
    CurrentPage = 0;
    // Switches the elements off at once, so the old level's texts do not fade out over the new
    // one.
    HideAllElement(true);
    if (LastPage() <= 0)
        HideButtons();
    else
        ShowButtons();
    ShowElement();
}

int TutorialController::LastPage() const {
    int count = 0; // elements, not distinct pages
    for (const auto& e : Tutorials)
        if (e && e->TargetLevel == CurrentLevel) ++count;
    return count;
}

void TutorialController::ShowElement() {
    HideAllElement(false);
    for (auto& e : Tutorials)
        if (e && e->TargetLevel == CurrentLevel && e->Page == CurrentPage) e->Show();
}

void TutorialController::NextPage() {
    // Wraps past the end: with 3 pages, page 2 gives 3 > 2 and so 0. Pages must run from 0 without
    // gaps, because the count serves as the range.
    CurrentPage = CurrentPage + 1 > LastPage() - 1 ? 0 : CurrentPage + 1;
    ShowElement();
}

void TutorialController::PrevPage() {
    CurrentPage = CurrentPage - 1 >= 0 ? CurrentPage - 1 : LastPage() - 1;
    ShowElement();
}

void TutorialController::UpdatePage(int page) {
    CurrentPage = page;
    ShowElement();
}

void TutorialController::ShowButtons() {
    if (engine::Object* b = PrevButton.Get()) b->SetActive(true);
    if (engine::Object* b = NextButton.Get()) b->SetActive(true);
}

void TutorialController::HideButtons() {
    if (engine::Object* b = PrevButton.Get()) b->SetActive(false);
    if (engine::Object* b = NextButton.Get()) b->SetActive(false);
}

void TutorialController::HideAllElement(bool init) {
    for (auto& e : Tutorials)
        if (e) e->Hide(init, 0);
}

void TutorialController::ShowClearEvent() {
    // The greeting sits where the page was: it waits for a page on screen to fade out first.
    bool pageShown = false;
    // Read before the fades below start. Greetings are left out, so one still on screen adds no
    // delay.
    for (const auto& e : Tutorials)
        pageShown |= e && !e->IsClear && e->IsShowing();
    HideAllElement(false);
    for (auto& e : Tutorials)
        if (e && e->IsClear) e->Show(pageShown ? TutorialElement::kFadeSeconds : 0);
    HideButtons();
}

} // namespace Brisvan
