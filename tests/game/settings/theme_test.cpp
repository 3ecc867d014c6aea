// The palette queries over dark mode and reverse, the palette's contrast, and the themed
// elements: what they recolour, how their alpha is kept, and when they follow the event.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/Palette.h"
#include "engine/anim/Tweens.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"
#include "game/settings/ThemedComponents.h"
#include "tests/game/settings/SettingsFixture.h"

namespace {

using namespace Brisvan;
using engine::Color;
using settings_test::ColorNear;

class ThemeTest : public settings_test::SettingsFixture {
protected:
    ThemeManager& theme() { return *managers.theme; }
    OptionManager& options() { return *managers.options; }

    // An element carrying a target of type G and the themed component C, its scene colour set
    // before the component is created, as a template's data is.
    template <class G, class C> std::pair<G*, C*> MakeElement(Color sceneColor, bool reverse = false) {
        engine::Runtime::BuildBatch batch(rt);
        engine::Object* o = rt.CreateObject("Element");
        G* target = o->AddComponent<G>();
        target->color = sceneColor;
        C* themed = o->AddComponent<C>();
        themed->IsReverse = reverse;
        return {target, themed};
    }
};

TEST_F(ThemeTest, PaletteTableOverDarkModeAndReverse) {
    struct Case {
        bool dark, reverse;
        Color defaultColor, clearColor;
    };
    const Case cases[] = {
        {false, false, Palette::DefaultLight, Palette::ClearLight},
        {false, true, Palette::DefaultDark, Palette::ClearDark},
        {true, false, Palette::DefaultDark, Palette::ClearDark},
        {true, true, Palette::DefaultLight, Palette::ClearLight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dark " << c.dark << ", reverse " << c.reverse);
        options().SetDarkModeOn(c.dark);
        EXPECT_EQ(theme().GetDefaultColor(c.reverse), c.defaultColor);
        EXPECT_EQ(theme().GetClearColor(c.reverse), c.clearColor);
    }
}

// WCAG 2 contrast: relative luminance of linearised sRGB, (L1 + 0.05) / (L2 + 0.05).
double Luminance(Color c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(ThemeTest, EachThemesLineAndClearColoursStandOutOnItsBackground) {
    // The ratio itself, on the pair every text designer checks: black on white is 21:1.
    EXPECT_NEAR(Contrast(Color(0, 0, 0), Color(1, 1, 1)), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Color(1, 1, 1), Color(1, 1, 1)), 1.0, 1e-9);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark theme" : "light theme");
        options().SetDarkModeOn(dark);
        const Color background = theme().GetDefaultColor(false);
        // Lines and reversed elements draw the other theme's default colour on this background.
        EXPECT_GE(Contrast(theme().GetDefaultColor(true), background), 4.5);
        EXPECT_GE(Contrast(theme().GetClearColor(false), background), 4.5);
    }
}

// How a colour looks to a protanope or a deuteranope (Machado, Oliveira and Fernandes 2009, full
// severity, on linear RGB), in CIELAB (D65) so distances read as seen differences.
std::array<double, 3> SeenLab(Color c, const std::array<std::array<double, 3>, 3>& vision) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const std::array<double, 3> in{lin(c.r), lin(c.g), lin(c.b)};
    std::array<double, 3> l{};
    for (int i = 0; i < 3; ++i)
        l[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST_F(ThemeTest, TheAlertHasItsOwnColourReadableOnBothThemesAndApartFromTheClearForRedGreenBlindness) {
    using Vision = std::array<std::array<double, 3>, 3>;
    const struct {
        const char* name;
        Vision matrix;
    } visions[] = {
        {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protanopia",
         {{{0.152286, 1.052583, -0.204868},
           {0.114503, 0.786281, 0.099216},
           {-0.003882, -0.048116, 1.051998}}}},
        {"deuteranopia",
         {{{0.367322, 0.860646, -0.227968},
           {0.280085, 0.672501, 0.047413},
           {-0.011820, 0.042940, 0.968881}}}},
    };
    // The measure itself: a red alert beside the orange clear would blur for a deuteranope.
    const auto apart = [](Color a, Color b, const Vision& v) {
        const auto la = SeenLab(a, v), lb = SeenLab(b, v);
        return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
    };
    EXPECT_LT(apart(Palette::ClearLight, Color::FromHex(0xC8102E), visions[2].matrix), 40);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark theme" : "light theme");
        options().SetDarkModeOn(dark);
        const Color alert = theme().GetAlertColor(false);
        EXPECT_EQ(alert, dark ? Palette::AlertDark : Palette::AlertLight);
        EXPECT_GE(Contrast(alert, theme().GetDefaultColor(false)), 4.5); // as text on the background
        for (const auto& v : visions) {
            EXPECT_GE(apart(alert, theme().GetClearColor(false), v.matrix), 40) << v.name;
            EXPECT_GE(apart(alert, theme().GetDefaultColor(true), v.matrix), 40) << v.name << ": the lines";
        }
    }
}

TEST_F(ThemeTest, ImageKeepsItsAlphaWhileItsColourGoesToThePalette) {
    auto [image, themed] = MakeElement<engine::Image, ImageColor>(Palette::DefaultLight.WithAlpha(0.4f));
    StepSeconds(0.5);
    ASSERT_TRUE(ColorNear(image->color, Palette::DefaultLight.WithAlpha(0.4f)));

    options().SetDarkModeOn(true);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(image->color.a, 0.4f);
    EXPECT_GT(image->color.r, Palette::DefaultDark.r + 0.01f); // still on its way
    EXPECT_LT(image->color.r, Palette::DefaultLight.r - 0.01f);
    StepSeconds(0.25);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultDark.WithAlpha(0.4f)));
    EXPECT_FALSE(engine::IsAnimating(*image));
}

TEST_F(ThemeTest, AFadeRunningDuringAThemeChangeStillReachesItsEnd) {
    auto [image, themed] = MakeElement<engine::Image, ImageColor>(Palette::DefaultLight.WithAlpha(0));
    engine::FadeTo(*image, 0.94f, 0.2f);
    options().SetDarkModeOn(true);
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultDark.WithAlpha(0.94f)));
}

TEST_F(ThemeTest, CameraTakesThePaletteColourWithItsAlpha) {
    auto [camera, themed] = [&] {
        engine::Runtime::BuildBatch batch(rt);
        engine::Object* o = rt.CreateObject("Camera");
        auto* c = o->AddComponent<engine::Camera>();
        c->backgroundColor = Color(0.2f, 0.3f, 0.4f, 0.5f);
        return std::pair{c, o->AddComponent<CameraColor>()};
    }();
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(camera->backgroundColor, Palette::DefaultLight));
    options().SetDarkModeOn(true);
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(camera->backgroundColor, Palette::DefaultDark));
}

TEST_F(ThemeTest, EachComponentRecoloursItsOwnKindOfTarget) {
    options().SetDarkModeOn(true);
    const Color scene = Color(0.5f, 0.5f, 0.5f, 0.8f);
    auto [sprite, a] = MakeElement<engine::SpriteRenderer, SpriteColor>(scene);
    auto [clearSprite, b] = MakeElement<engine::SpriteRenderer, SpriteClearColor>(scene, true);
    auto [text, c] = MakeElement<engine::Text, TextColor>(scene, true);
    auto [clearText, d] = MakeElement<engine::Text, TextClearColor>(scene);
    auto [clearImage, e] = MakeElement<engine::Image, ImageClearColor>(scene);
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(sprite->color, Palette::DefaultDark.WithAlpha(0.8f)));
    EXPECT_TRUE(ColorNear(clearSprite->color, Palette::ClearLight.WithAlpha(0.8f)));
    EXPECT_TRUE(ColorNear(text->color, Palette::DefaultLight.WithAlpha(0.8f)));
    EXPECT_TRUE(ColorNear(clearText->color, Palette::ClearDark.WithAlpha(0.8f)));
    EXPECT_TRUE(ColorNear(clearImage->color, Palette::ClearDark.WithAlpha(0.8f)));

    // A themed component whose object lacks its target does nothing, and does not fail.
    engine::Object* bare = rt.CreateObject("Bare");
    bare->AddComponent<engine::Text>()->color = scene;
    bare->AddComponent<SpriteColor>();
    bare->AddComponent<CameraColor>();
    options().SetDarkModeOn(false);
    StepSeconds(0.5);
    EXPECT_EQ(bare->GetComponent<engine::Text>()->color, scene);
}

TEST_F(ThemeTest, NewLabelEasesFromItsSceneColourInsteadOfSnapping) {
    const Color red = Color(1, 0, 0, 1);
    auto [text, themed] = MakeElement<engine::Text, TextColor>(red, true);
    EXPECT_EQ(text->color, red); // nothing has moved inside the call that made it
    Step();
    EXPECT_LT(text->color.r, 1.0f);
    EXPECT_GT(text->color.r, Palette::DefaultDark.r + 0.1f);
    EXPECT_TRUE(engine::IsAnimating(*text));
    StepSeconds(theme().UpdateDelay - kFrame);
    EXPECT_TRUE(ColorNear(text->color, Palette::DefaultDark));
}

TEST_F(ThemeTest, ElementFollowsTheEventOnlyWhileActive) {
    auto [text, themed] = MakeElement<engine::Text, TextColor>(Palette::DefaultLight);
    StepSeconds(0.5);
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 1u);
    text->GetObject().SetActive(false);
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 0u);
    options().SetDarkModeOn(true);
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(text->color, Palette::DefaultLight)); // hidden: not followed
    text->GetObject().SetActive(true);
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 1u);
    options().SetDarkModeOn(false); // active again, so subscribed again
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(text->color, Palette::DefaultLight));
}

// An element hidden while the theme changes takes the current theme the moment it is shown, not
// when something later re-runs its update: a next button would show its pill in the background.
TEST_F(ThemeTest, ElementHiddenDuringAChangeTakesTheCurrentThemeTheMomentItIsShown) {
    for (const bool toDark : {true, false}) {
        options().SetDarkModeOn(!toDark);
        const Color before = toDark ? Palette::DefaultLight : Palette::DefaultDark;
        const Color after = toDark ? Palette::DefaultDark : Palette::DefaultLight;
        auto [text, themed] = MakeElement<engine::Text, TextColor>(before);
        auto [image, clear] =
            MakeElement<engine::Image, ImageClearColor>(toDark ? Palette::ClearLight : Palette::ClearDark);
        StepSeconds(0.5);
        text->color.a = 0.25f; // a fade of its own has it here
        image->color.a = 0;
        text->GetObject().SetActive(false);
        image->GetObject().SetActive(false);
        options().SetDarkModeOn(toDark);
        StepSeconds(0.5);
        text->GetObject().SetActive(true);
        image->GetObject().SetActive(true);
        // At once, before any frame draws it, and with the alpha its own fades gave it.
        EXPECT_TRUE(ColorNear(text->color, after.WithAlpha(0.25f))) << toDark;
        EXPECT_TRUE(ColorNear(image->color, (toDark ? Palette::ClearDark : Palette::ClearLight).WithAlpha(0)))
            << toDark;
        engine::FadeTo(*text, 1, 0.3f); // and a fade that shows it still reaches its end
        StepSeconds(0.3);
        EXPECT_TRUE(ColorNear(text->color, after)) << toDark;
        rt.Destroy(&text->GetObject());
        rt.Destroy(&image->GetObject());
        Step();
    }
}

TEST_F(ThemeTest, AChangeStillRunningWhenHiddenDoesNotPullTheShownElementBack) {
    auto [image, themed] = MakeElement<engine::Image, ImageColor>(Palette::DefaultLight);
    StepSeconds(0.5);
    options().SetDarkModeOn(true);
    StepSeconds(0.1); // on its way to the dark colour
    image->GetObject().SetActive(false);
    options().SetDarkModeOn(false);
    image->GetObject().SetActive(true);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultLight));
    StepSeconds(0.5);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultLight));
}

TEST_F(ThemeTest, ElementShownAgainInTheThemeItHadIsLeftToItsOwnChange) {
    auto [image, themed] = MakeElement<engine::Image, ImageColor>(Palette::DefaultLight);
    StepSeconds(0.5);
    options().SetDarkModeOn(true);
    StepSeconds(0.1);
    const Color midway = image->color;
    image->GetObject().SetActive(false);
    image->GetObject().SetActive(true);
    EXPECT_EQ(image->color, midway); // no snap: the change to the same colour eases on
    StepSeconds(0.4);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultDark));
}

TEST_F(ThemeTest, RaisingWithTheThemeUnchangedAnimatesToTheSameColour) {
    auto [image, themed] = MakeElement<engine::Image, ImageColor>(Palette::DefaultLight);
    StepSeconds(0.5);
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 1u);
    options().SetDarkModeOn(false);
    EXPECT_TRUE(engine::IsAnimating(*image)); // the event was raised
    StepSeconds(0.25);
    EXPECT_TRUE(ColorNear(image->color, Palette::DefaultLight));
}

TEST_F(ThemeTest, ElementActivatedWithoutAManagerIsNeverSubscribed) {
    managerObject->SetActive(false); // no theme manager to be found
    auto [text, themed] = MakeElement<engine::Text, TextColor>(Palette::DefaultLight);
    Step(); // the first run's update finds no manager either
    EXPECT_TRUE(log.Contains("No ThemeManager instance"));
    managerObject->SetActive(true);
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 0u);
    options().SetDarkModeOn(true);
    StepSeconds(0.5);
    EXPECT_EQ(text->color, Palette::DefaultLight);
    // Until it goes inactive and active again.
    text->GetObject().SetActive(false);
    text->GetObject().SetActive(true);
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 1u);
}

TEST_F(ThemeTest, DestroyedElementLeavesTheEvent) {
    auto [text, themed] = MakeElement<engine::Text, TextColor>(Palette::DefaultLight);
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 1u);
    rt.Destroy(&text->GetObject());
    Step();
    EXPECT_EQ(theme().OnUpdateTheme.HandlerCount(), 0u);
    options().SetDarkModeOn(true); // nothing left to call
}

TEST(EventTest, HandlersRunInOrderAndChangesDuringARaiseWaitOrSkip) {
    Event event;
    std::vector<int> ran;
    Event::Token second = 0;
    event.Add([&] {
        ran.push_back(1);
        event.Remove(second);                 // not yet run: skipped now
        event.Add([&] { ran.push_back(4); }); // waits for the next raise
    });
    second = event.Add([&] { ran.push_back(2); });
    event.Add([&] { ran.push_back(3); });
    EXPECT_EQ(event.Add(nullptr), 0u);
    event.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(event.HandlerCount(), 3u);
    ran.clear();
    event.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4})); // the second 4 was added during this raise

    Event other;
    const Event::Token mine = other.Add([] {});
    event.Remove(mine); // a token of another event removes nothing here
    EXPECT_EQ(event.HandlerCount(), 4u);
}

} // namespace
