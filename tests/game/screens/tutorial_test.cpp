// Tutorial pages: which elements a level shows, page turning that wraps, the buttons, and the
// clear greeting.
#include "game/screens/TutorialController.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Brisvan::TutorialController;
using Brisvan::TutorialElement;

// Drives a tutorial controller through a headless runtime, with the two buttons as bare objects. A
// test adds its pages under the host first, then calls Init and UpdateTutorial, and steps time so
// the fades can run before it looks at what is visible. Page turns and the clear greeting act on
// whatever level was last given to UpdateTutorial.
class TutorialTest : public testing_support::RuntimeFixture {
protected:
    TutorialTest() {
        host = rt.CreateObject("Tutorial");
        prev = rt.CreateObject("Prev");
        next = rt.CreateObject("Next");
        tutorial = host->AddComponent<TutorialController>();
        tutorial->PrevButton = prev->GetHandle();
        tutorial->NextButton = next->GetHandle();
    }
    // The fixture never sets Comment, so Alpha and Shown rely on the code under test to bind it to
    // the text added here. Call them only after Init.
    TutorialElement* Element(int level, int page, bool clear = false) {
        engine::Object* o = rt.CreateObject("Page", host);
        o->AddComponent<engine::Text>()->text = "tip";
        engine::Object* picture = rt.CreateObject("Picture", o);
        picture->AddComponent<engine::Image>();
        auto* e = o->AddComponent<TutorialElement>();
        e->TargetLevel = level, e->Page = page, e->IsClear = clear;
        return e;
    }
    static float Alpha(TutorialElement* e) { return e->Comment->color.a; }
    // Being active is not enough, because a page that is fading in is active while still faint.
    // The 0.99 limit leaves room for rounding at the end of a fade.
    static bool Shown(TutorialElement* e) {
        return e->GetObject().ActiveSelf() && e->Comment->color.a > 0.99f;
    }

    engine::Object *host, *prev, *next;
    TutorialController* tutorial;
};

TEST_F(TutorialTest, ALevelWithoutPagesHidesTheButtonsAndShowsNothing) {
    // The only page belongs to level 2, so asking for level 1 matches nothing.
    TutorialElement* other = Element(2, 0);
    tutorial->Init();
    tutorial->UpdateTutorial(1);
    StepSeconds(0.5);
    EXPECT_FALSE(prev->ActiveSelf());
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_FALSE(other->GetObject().ActiveSelf());
}

TEST_F(TutorialTest, PagesWrapBothWaysAndThePictureFadesWithTheText) {
    TutorialElement* first = Element(1, 0);
    TutorialElement* second = Element(1, 1);
    tutorial->Init();
    tutorial->UpdateTutorial(1);
    StepSeconds(0.4);
    EXPECT_TRUE(prev->ActiveSelf() && next->ActiveSelf());
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(second->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(first->GetObject().FindChild("Picture")->GetComponent<engine::Image>()->color.a, 1);

    tutorial->NextPage();
    StepSeconds(0.4);
    EXPECT_EQ(tutorial->CurrentPage, 1);
    EXPECT_TRUE(Shown(second));
    EXPECT_EQ(Alpha(first), 0);
    EXPECT_FLOAT_EQ(first->GetObject().FindChild("Picture")->GetComponent<engine::Image>()->color.a, 0);
    // With two pages the index goes 0, 1, then back to 0, and PrevPage from 0 lands on 1. No frame
    // is stepped here, so the index has to change inside the call itself.
    tutorial->NextPage();
    EXPECT_EQ(tutorial->CurrentPage, 0); // wraps forward
    tutorial->PrevPage();
    EXPECT_EQ(tutorial->CurrentPage, 1); // and backward
}

TEST_F(TutorialTest, OneElementKeepsTheButtonsAndStaysOnPageZero) {
    Element(1, 0);
    tutorial->Init();
    tutorial->UpdateTutorial(1);
    EXPECT_TRUE(next->ActiveSelf());
    // The one page is both first and last, so turning either way wraps onto itself.
    tutorial->NextPage();
    EXPECT_EQ(tutorial->CurrentPage, 0);
    tutorial->PrevPage();
    EXPECT_EQ(tutorial->CurrentPage, 0);
}

TEST_F(TutorialTest, AClearShowsEveryGreetingWhichThenFadesByItself) {
    Element(1, 0);
    TutorialElement* greeting = Element(5, 0, true); // another level's greeting shows too
    tutorial->Init();
    tutorial->UpdateTutorial(1);
    tutorial->ShowClearEvent();
    EXPECT_FALSE(next->ActiveSelf());
    StepSeconds(0.35 + TutorialElement::kFadeSeconds); // after the page's fade
    EXPECT_TRUE(Shown(greeting));
    StepSeconds(2.0);
    EXPECT_GT(Alpha(greeting), 0.5f); // still waiting out its 2 s
    StepSeconds(0.4);
    EXPECT_EQ(Alpha(greeting), 0);
}

// The greeting takes the page's place on the screen: it comes once the page has gone, never the
// two faint over each other.
TEST_F(TutorialTest, TheGreetingFadesInOnlyOnceTheShownPageHasFadedOut) {
    TutorialElement* page = Element(1, 0);
    TutorialElement* greeting = Element(0, 0, true);
    tutorial->Init();
    tutorial->UpdateTutorial(1);
    StepSeconds(0.4);
    // If the page had never been shown, the overlap check below would pass without testing
    // anything.
    ASSERT_TRUE(Shown(page));
    tutorial->ShowClearEvent();
    // Checked frame by frame, since an overlap of a few frames would be gone by the end of the
    // second. The 0.02 limit tolerates the last trace of a fade.
    for (double t = 0; t < 1; t += kFrame) {
        Step();
        EXPECT_FALSE(Alpha(page) > 0.02f && Alpha(greeting) > 0.02f)
            << "at " << t << " s: the page at " << Alpha(page) << ", the greeting at " << Alpha(greeting);
    }
    EXPECT_TRUE(Shown(greeting));
}

TEST_F(TutorialTest, LoadingALevelHidesEverythingAtOnce) {
    TutorialElement* page = Element(1, 0);
    tutorial->Init();
    tutorial->UpdateTutorial(1);
    StepSeconds(0.4);
    tutorial->UpdateTutorial(2);
    // No time is stepped after the second UpdateTutorial, so a page that merely began to fade out
    // would fail here.
    EXPECT_FALSE(page->GetObject().ActiveSelf());
}

} // namespace
