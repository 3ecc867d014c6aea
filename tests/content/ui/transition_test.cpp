// The transition cover: its four states, touches caught from the start of a fade in until the end
// of a fade out (pressed through the UI hit test on a button beneath), fades that overlap, the
// theme's colour at each call, the cover kept across scene loads, and the screen going on when the
// cover image is missing.
#include <string>
#include <vector>

#include "content/ui/ButtonTemplates.h"
#include "content/ui/CoverTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/TransitionController.h"
#include "game/settings/OptionManager.h"
#include "tests/content/ui/WidgetFixture.h"

namespace {

using namespace Brisvan;
using widgets_test::ColorNear;

// Gives every test its own button and cover, with one step already run, so a test body starts from
// the state the cover has after that first frame. The pointers are plain ones into the runtime's
// objects.
class TransitionTest : public widgets_test::WidgetFixture {
protected:
    TransitionTest() {
        engine::Object* below = Build(PillButtonTemplate({.name = "Start", .labelKey = "Button_Start"}));
        below->GetComponent<engine::Button>()->AddListener([this] { ++clicks; });
        button = below->GetComponent<engine::RectTransform>();
        cover = rt.Instantiate(TransitionCoverTemplate())->GetComponent<TransitionController>();
        image = cover->transition.Get();
        Step();
    }

    // Whether a tap on the button beneath gets through to it.
    bool TapReachesButton() {
        // Compares with the count before this tap rather than with zero, because a tap that gets
        // through stays counted in clicks and the tests call this several times.
        const int before = clicks;
        Tap(*button);
        return clicks > before;
    }

    TransitionController* cover = nullptr;
    engine::Image* image = nullptr;
    engine::RectTransform* button = nullptr;
    int clicks = 0;
};

// Both instant calls are handed a callback that would raise ran, so the final zero covers both of
// them. The second that passes before the check would also expose a callback that was merely late.
TEST_F(TransitionTest, TheTemplateStartsUpAndTheInstantFormsNeverRunTheirCallback) {
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultLight));
    EXPECT_FALSE(TapReachesButton()) << "a run starts with the cover up";

    int ran = 0;
    cover->Hide(true, [&] { ++ran; });
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultLight.WithAlpha(0)));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_TRUE(TapReachesButton()) << "down: touches pass";

    cover->Show(true, [&] { ++ran; });
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultLight));
    EXPECT_FALSE(TapReachesButton()) << "up: touches are caught";
    StepSeconds(1);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(log.Contains("TransitionController"));
}

// The steps bracket the length of the fade: it is still running after 0.2 s and done by 0.3 s. The
// alpha of 1 is compared exactly, so the fade has to land on its end value, not just near it. The
// last second shows that the callback isn't repeated.
TEST_F(TransitionTest, FadingInCatchesTouchesFromTheCallAndCallsBackWhenFullyUp) {
    cover->Hide(true, nullptr);
    int ran = 0;
    cover->Show(false, [&] { ++ran; });
    EXPECT_TRUE(image->raycastTarget) << "caught at once, while the cover is still clear";
    EXPECT_FALSE(TapReachesButton());
    StepSeconds(0.2);
    EXPECT_EQ(ran, 0);
    EXPECT_GT(image->color.a, 0.5f);
    EXPECT_LT(image->color.a, 1.0f);
    StepSeconds(0.1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(image->color.a, 1.0f);
    StepSeconds(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(TransitionTest, FadingOutKeepsCatchingTouchesAndCallsBackOnlyAfterLettingThemThrough) {
    // A list instead of a flag: its size tells how often the callback ran, and its element holds
    // what raycastTarget was at that very moment, which a check after the step could not tell.
    std::vector<bool> caughtWhenCalledBack;
    cover->Hide(false, [&] { caughtWhenCalledBack.push_back(image->raycastTarget); });
    EXPECT_TRUE(image->raycastTarget);
    StepSeconds(0.1);
    EXPECT_FALSE(TapReachesButton()) << "the cover is fading out but still catches the tap";
    StepSeconds(0.2);
    ASSERT_EQ(caughtWhenCalledBack.size(), 1u);
    EXPECT_FALSE(caughtWhenCalledBack[0]);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_TRUE(TapReachesButton());
}

// On one clock, Hide starts at 0 s and Show at 0.1 s. At 0.35 s the first is over while the second
// is only 0.25 s old and still running; at 0.45 s the second is 0.35 s old and done. Changing the
// fade's length means moving these steps too.
TEST_F(TransitionTest, AFadeStartedDuringAnotherLeavesItRunningAndBothCallBack) {
    std::vector<std::string> order;
    cover->Hide(false, [&] { order.push_back("hidden"); });
    StepSeconds(0.1);
    cover->Show(false, [&] { order.push_back("shown"); });
    StepSeconds(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"hidden"}));
    StepSeconds(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_EQ(image->color.a, 1.0f) << "the later fade ends last";
}

TEST_F(TransitionTest, EachCallTakesTheThemeAsItIsThenAndFadesTheColourWithTheAlpha) {
    managers.options->SetDarkModeOn(true); // after the cover went up in the light theme
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultLight))
        << "the cover itself does not follow the theme";
    cover->Hide(false, nullptr);
    // About halfway through the fade. Red must be at least 0.1 away from both themes' values, so a
    // colour that jumped at the start or waited for the end would fail, and alpha must be under
    // way as well.
    StepSeconds(0.15);
    const engine::Color mid = image->color;
    EXPECT_LT(mid.r, Palette::DefaultLight.r - 0.1f);
    EXPECT_GT(mid.r, Palette::DefaultDark.r + 0.1f);
    EXPECT_GT(mid.a, 0.1f);
    EXPECT_LT(mid.a, 0.9f);
    StepSeconds(0.2);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultDark.WithAlpha(0)));
    cover->Show(false, nullptr);
    StepSeconds(0.35);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultDark));
}

TEST_F(TransitionTest, TheAccessorKeepsTheCoverAcrossSceneLoads) {
    rt.RegisterScene("Next", [](engine::Runtime&) {});
    // Instance() is called before the kept-alive check because it is the accessor that is under
    // test here.
    ASSERT_EQ(TransitionController::Instance(), cover);
    EXPECT_TRUE(rt.IsKeptAlive(&cover->GetObject()));
    // The handle, taken before the load, tells whether the object survived; after the load the raw
    // pointer is compared by address only. The scene loaded builds nothing, so no second cover can
    // come from it.
    engine::Handle<TransitionController> kept = engine::HandleTo(cover);
    rt.LoadSceneNow("Next");
    EXPECT_TRUE(kept);
    EXPECT_EQ(TransitionController::Instance(), cover);
}

TEST_F(TransitionTest, WithoutACoverImageTheFadesLogAndGoOnAtOnceAndTheInstantFormsStaySilent) {
    // Added straight to an empty object instead of through the template, so nothing gives it a
    // cover image.
    auto* bare = rt.CreateObject("Bare")->AddComponent<TransitionController>();
    int ran = 0;
    bare->Show(true, [&] { ++ran; });
    bare->Hide(true, [&] { ++ran; });
    bare->EnableRayCast(true);
    bare->Initialize();
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(log.Contains("no cover image"));

    bare->Show(false, [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "the screen change goes on without waiting";
    bare->Hide(false, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // Counted before the last Show below, so the two lines belong to the fading Show and Hide that
    // had callbacks.
    int lines = 0;
    for (const std::string& line : log.Lines())
        lines += line.find("no cover image") != std::string::npos;
    EXPECT_EQ(lines, 2) << "one line per call";
    bare->Show(false, nullptr); // no callback: nothing to run, no crash
    StepSeconds(1);
    EXPECT_EQ(ran, 2);
}

} // namespace
