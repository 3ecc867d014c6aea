// Buttons and toggles pressed through the UI hit test: the click sound before the handlers, in
// order, under the sound switch; the pressed look; a toggle's start, its knob's travel and
// overshoot, a press during a slide, and its colours following the theme while it is active.
#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/ButtonTemplates.h"
#include "content/ui/DimWhenInactive.h"
#include "content/ui/PressScale.h"
#include "content/ui/ToggleTemplate.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/settings/OptionManager.h"
#include "game/ui/CommonButton.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/ToggleSwitch.h"
#include "tests/content/ui/WidgetFixture.h"

namespace {

using namespace Brisvan;
using widgets_test::ColorNear;

// Adds nothing to the widget fixture; it only groups the button tests under one name. gtest builds
// a new fixture for each test, so the sound count starts again from zero in each.
class ButtonTest : public widgets_test::WidgetFixture {};

TEST_F(ButtonTest, AClickPlaysTheButtonSoundFirstThenEveryHandlerInOrder) {
    engine::Object* root = Build(IconButtonTemplate({.name = "Options", .icon = Icon::Options}));
    auto* common = root->GetComponent<CommonButton>();
    std::vector<std::string> order;
    // Reads the play count while the handler runs, not afterwards, so the text itself records the
    // order: had the click sounded after the handlers, it would say "sound 0".
    common->UpdateListner([&] { order.push_back("first, sound " + std::to_string(ButtonSounds())); });
    common->UpdateListner(nullptr); // an empty callback is skipped, not called
    root->GetComponent<engine::Button>()->AddListener([&] { order.push_back("second"); });
    Step();

    Tap(*root->GetComponent<engine::RectTransform>());
    EXPECT_EQ(order, (std::vector<std::string>{"first, sound 1", "second"}));
    EXPECT_EQ(ButtonSounds(), 1);

    managers.options->SetSoundOn(false);
    StepSeconds(0.1);
    Tap(*root->GetComponent<engine::RectTransform>());
    // The list isn't cleared between the taps: two entries from the first and two from this one
    // make 4.
    EXPECT_EQ(order.size(), 4u) << "the handlers still run";
    EXPECT_EQ(ButtonSounds(), 1) << "but the sound switch keeps the click silent";
}

TEST_F(ButtonTest, ADisabledButtonFadesItsDiscButKeepsItsIconFullSoTheIconStillStandsOff) {
    engine::Object* root = Build(IconButtonTemplate({.name = "Undo", .icon = Icon::Undo}));
    // The disc is Body's own image and the icon a child of it, so both alphas are checked, to
    // catch a fade that spreads from the disc to its child.
    DimWhenInactive::Attach(*root);
    auto* disc = root->FindChild("Body")->GetComponent<engine::Image>();
    auto* icon = root->FindChild("Body/Icon")->GetComponent<engine::Image>();
    root->GetComponent<engine::Button>()->interactable = false;
    Step();
    EXPECT_FLOAT_EQ(disc->color.a, DimWhenInactive::kDimmedAlpha);
    EXPECT_FLOAT_EQ(icon->color.a, 1);
    root->GetComponent<engine::Button>()->interactable = true;
    Step();
    EXPECT_FLOAT_EQ(disc->color.a, 1);
    EXPECT_FLOAT_EQ(icon->color.a, 1);
}

TEST_F(ButtonTest, TheBodyShrinksWhileHeldAndAReleaseBesideTheButtonDoesNotClick) {
    engine::Object* root = Build(PillButtonTemplate({.name = "Start", .labelKey = "Button_Start"}));
    int clicks = 0;
    root->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });
    Step();
    engine::Object* body = root->FindChild("Body");
    ASSERT_NE(body, nullptr);
    const engine::Vec2 centre = root->GetComponent<engine::RectTransform>()->ScreenCenter();

    PressDown(centre);
    StepSeconds(0.2);
    EXPECT_NEAR(body->transform.localScale.x, PressScale::kPressedScale, 1e-4);
    EXPECT_EQ(root->transform.localScale.x, 1.0f) << "the root's scale is the screen's to pop";
    // Let go 300 away from the press point, far enough to be off the button. The look must recover
    // even though no click comes of it.
    Release(centre + engine::Vec2{0, 300});
    StepSeconds(0.2);
    EXPECT_NEAR(body->transform.localScale.x, 1.0f, 1e-4);
    EXPECT_EQ(clicks, 0);
    // The sound belongs to the click, not to the press, so a press that is abandoned stays silent.
    EXPECT_EQ(ButtonSounds(), 0);
}

// A toggle wired to its own button, so a test can drive it by a tap or directly through Init. The
// pointers are taken once, in the constructor, and the runtime's objects stay the owners.
class ToggleTest : public widgets_test::WidgetFixture {
protected:
    ToggleTest() {
        root = Build(ToggleTemplate());
        toggle = root->GetComponent<ToggleButton>();
        knob = toggle->token.Get();
        // As the options dialog wires its switches: a press flips the state.
        root->GetComponent<engine::Button>()->AddListener([this] { toggle->Toggle(); });
        Step();
    }
    // Tap runs two frames after the release, so a slide has already begun to move by the time this
    // returns.
    void Press() { Tap(*root->GetComponent<engine::RectTransform>()); }
    float KnobX() const { return knob->rect->anchoredPosition.x; }
    engine::Color Body() const { return toggle->img->color; }
    engine::Color Knob() const { return knob->img->color; }

    engine::Object* root = nullptr;
    ToggleButton* toggle = nullptr;
    ToggleSwitch* knob = nullptr;
};

TEST_F(ToggleTest, InitShowsTheStateAtOnceWithTheKnobAtTheEndOfItsTravel) {
    ASSERT_NE(knob, nullptr);
    // Laid out off the middle, the travel is still one knob width around where it stands.
    knob->GetComponent<engine::RectTransform>()->anchoredPosition = {10, 5};
    toggle->Init(true);
    const float w = knob->rect->sizeDelta.x;
    // The place the knob is laid out at is the middle of the travel: a knob 40 wide standing at x
    // = 10 goes from -10 to 30, with y left at 5.
    EXPECT_EQ(knob->offPosition, (engine::Vec2{10 - w / 2, 5}));
    EXPECT_EQ(knob->onPosition, (engine::Vec2{10 + w / 2, 5}));
    EXPECT_EQ(knob->rect->anchoredPosition, knob->onPosition);
    EXPECT_FALSE(engine::IsAnimating(knob->GetObject()));
    EXPECT_TRUE(toggle->IsOn);
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultDark)) << "on shows the other theme's colour";
    EXPECT_TRUE(ColorNear(Knob(), Palette::DefaultLight));

    toggle->Init(false);
    EXPECT_EQ(knob->rect->anchoredPosition, knob->offPosition);
    // Body and knob swap colours with the state, so the knob stands out from the body either way.
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultLight));
    EXPECT_TRUE(ColorNear(Knob(), Palette::DefaultDark));
}

TEST_F(ToggleTest, APressSlidesTheKnobWithAnOvershootAndAPressMidSlideTurnsItBackFromWhereItIs) {
    toggle->Init(false);
    const engine::Vec2 off = knob->offPosition, on = knob->onPosition;
    Press();
    EXPECT_TRUE(toggle->IsOn);
    // The overshoot shows only during the slide, so the furthest x is gathered frame by frame; the
    // resting position alone would miss it.
    float furthest = KnobX();
    for (int i = 0; i < 24; ++i) {
        Step();
        furthest = std::max(furthest, KnobX());
    }
    EXPECT_GT(furthest, on.x + 1) << "out-back passes the end and settles";
    EXPECT_EQ(knob->rect->anchoredPosition, on);
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultDark));

    Press(); // towards off
    StepSeconds(0.05);
    const float midway = KnobX();
    // Strictly between the two ends, so the next press really lands in the middle of a slide.
    ASSERT_LT(midway, on.x);
    ASSERT_GT(midway, off.x);
    Press(); // on again, from where the knob is: no jump
    EXPECT_TRUE(toggle->IsOn);
    // The allowance of a quarter of the travel is for the frames the tap itself runs, in which the
    // new slide already moves.
    EXPECT_NEAR(KnobX(), midway, (on.x - off.x) * 0.25f);
    StepSeconds(0.2);
    EXPECT_GT(KnobX(), midway) << "the first slide was stopped";
    // 0.2 and 0.15 make 0.35 s, just past the 0.3 s of a slide counted anew from the second press.
    StepSeconds(0.15);
    EXPECT_EQ(knob->rect->anchoredPosition, on) << "a whole 0.3 s slide from the second press";
    EXPECT_EQ(ButtonSounds(), 3);
}

TEST_F(ToggleTest, SwitchingToTheDarkThemeRecoloursBodyAndKnobOverAThirdOfASecond) {
    toggle->Init(true);
    managers.options->SetDarkModeOn(true);
    // About half of the change, so the body must be near neither end colour; a switch made at once
    // would fail here.
    StepSeconds(0.15);
    EXPECT_FALSE(ColorNear(Body(), Palette::DefaultDark, 0.02f));
    EXPECT_FALSE(ColorNear(Body(), Palette::DefaultLight, 0.02f));
    // 0.32 s in all by now, and the change must be complete.
    StepSeconds(0.17);
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultLight));
    EXPECT_TRUE(ColorNear(Knob(), Palette::DefaultDark));
    Press();
    StepSeconds(0.35);
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultDark)) << "off in the dark theme";
    EXPECT_TRUE(ColorNear(Knob(), Palette::DefaultLight));
}

TEST_F(ToggleTest, AnInactiveToggleMissesAThemeChangeAndOneWithoutKnobStillRecoloursItsBody) {
    // The knob is taken away before Init, so Init, the press and the theme change all have to
    // manage without one.
    toggle->token = {};
    toggle->Init(false);
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultLight));
    Press();
    StepSeconds(0.35);
    EXPECT_TRUE(toggle->IsOn);
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultDark));

    root->SetActive(false);
    managers.options->SetDarkModeOn(true);
    StepSeconds(0.5);
    // Still on, so following the theme would have turned the body light by now.
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultDark)) << "it only follows the theme while active";
    root->SetActive(true);
    // Dark mode is already on, so this sets the same value again. The check below covers waking
    // the toggle and this call together, not either one alone.
    managers.options->SetDarkModeOn(true);
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(Body(), Palette::DefaultLight));
}

} // namespace
