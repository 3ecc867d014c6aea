// The widget templates drawn by the headless renderer in both themes: the title mid-animation with
// its row of tiles, the pill buttons, the icon buttons and the toggles, sampled at a few pixels.
// With BRISVAN_WIDGET_SHOTS set to a folder, each picture is also saved there to look at.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "content/ui/ButtonTemplates.h"
#include "content/ui/TileRowTemplate.h"
#include "content/ui/TitleTemplate.h"
#include "content/ui/ToggleTemplate.h"
#include "engine/ui/Image.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"
#include "game/ui/Title.h"
#include "game/ui/ToggleButton.h"
#include "tests/content/ui/WidgetFixture.h"

namespace {

using namespace Brisvan;
using Rgb = std::array<int, 3>;

Rgb ToRgb(engine::Color c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}
Rgb At(const engine::Bitmap& b, engine::Vec2 p) {
    // Engine screen points run from the lower left; bitmap rows from the top.
    const std::uint8_t* px = b.Pixel(int(p.x), b.height - 1 - int(p.y));
    return {px[0], px[1], px[2]};
}
testing::AssertionResult PixelIs(const engine::Bitmap& b, engine::Vec2 p, engine::Color want,
                                 int tolerance = 4) {
    const Rgb got = At(b, p), w = ToRgb(want);
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - w[i]) > tolerance)
            return testing::AssertionFailure()
                   << "at " << p.x << "," << p.y << ": " << got[0] << " " << got[1] << " " << got[2]
                   << ", want " << w[0] << " " << w[1] << " " << w[2];
    return testing::AssertionSuccess();
}
// Pixels of `colour` within a box of screen points around `centre`.
int CountOf(const engine::Bitmap& b, engine::Vec2 centre, float half, engine::Color colour) {
    int n = 0;
    for (float y = centre.y - half; y < centre.y + half; ++y)
        for (float x = centre.x - half; x < centre.x + half; ++x)
            n += bool(PixelIs(b, {x, y}, colour, 10));
    return n;
}

class WidgetRenderTest : public widgets_test::WidgetFixture, public testing::WithParamInterface<bool> {
protected:
    bool Dark() const { return GetParam(); }
    engine::Color Paper() const { return Dark() ? Palette::DefaultDark : Palette::DefaultLight; }
    engine::Color Ink() const { return Dark() ? Palette::DefaultLight : Palette::DefaultDark; }
    engine::Color Accent() const { return Dark() ? Palette::ClearDark : Palette::ClearLight; }

    void SetUp() override {
        managers.options->SetDarkModeOn(Dark());
        camera->backgroundColor = Paper();
    }

    engine::RectTransform* Rect(engine::Object* o) { return o->GetComponent<engine::RectTransform>(); }
    engine::Object* Placed(const engine::Template& tpl, float yFromTop, float x = 0) {
        engine::Object* o = Build(tpl);
        auto* r = Rect(o);
        r->SetAnchors({0.5f, 1}, {0.5f, 1});
        r->anchoredPosition = {x, -yFromTop};
        return o;
    }
    // Reference pixels (from the top-left of the 1080 x 1920 layout) to screen points.
    engine::Vec2 Screen(float x, float yFromTop) const {
        const float s = canvas->ScaleFactor();
        return {x * s, rt.ScreenSize().y - yFromTop * s};
    }

    engine::Bitmap Shot(const std::string& name) {
        engine::Bitmap b = backend.Renderer().Capture(rt);
        if (const char* folder = std::getenv("BRISVAN_WIDGET_SHOTS"))
            backend.Renderer().SaveScreenshot(
                rt,
                (std::filesystem::path(folder) / (name + (Dark() ? "_dark" : "_light") + ".png")).string());
        return b;
    }
};

TEST_P(WidgetRenderTest, TitleWithItsLineMarkSparklesAndRowOfTiles) {
    engine::Object* logo = Build(TitleTemplate());
    rt.Instantiate(TileRowTemplate(), nullptr);
    Title* title = logo->GetComponent<Title>();
    title->Init();
    title->Show();
    StepSeconds(3.95); // the mark has turned once and rests; the first sparkles are full grown
    const engine::Bitmap b = Shot("title");

    EXPECT_TRUE(PixelIs(b, Screen(540, 40), Paper()));
    // The letters: the B's stem at the left of the logo.
    const engine::Rect letters = Rect(logo)->LocalRect();
    const float left = 540 - (36 + 150) / 2.0f + letters.x;
    EXPECT_GT(CountOf(b, Screen(left + 10, 400), 4, Ink()), 20) << "the B's stem";
    // The line under the letters, drawn in full, in the clear colour.
    EXPECT_GT(CountOf(b, Screen(540, 400 + letters.height / 2 + 34), 3, Accent()), 20) << "the line";
    // The mark beside the letters: its tile in the clear colour around the cut-out 2.
    const float markX = left + letters.width + 36 + 75;
    EXPECT_GT(CountOf(b, Screen(markX - 60, 400 - 60), 4, Accent()), 20) << "the mark's corner";
    // The middle tile of the row: a cross, its centre on the lines, a corner of the cell clear.
    EXPECT_GT(CountOf(b, Screen(540, 760), 3, Ink()), 20) << "the diagonal through the row's centre";
    EXPECT_TRUE(PixelIs(b, Screen(540 - 60, 760 - 60), Paper())) << "no tile background";
    EXPECT_GT(CountOf(b, Screen(540 - 2 * 150, 760), 3, Ink()), 0) << "the first tile, two places left";
}

TEST_P(WidgetRenderTest, PillIconButtonsAndToggles) {
    Placed(PillButtonTemplate({.name = "Start", .labelKey = "Button_Start"}), 300);
    Placed(PillButtonTemplate({.name = "Cancel",
                               .labelKey = "Button_Cancel",
                               .size = {400, 128},
                               .style = PillStyle::Secondary}),
           500);
    const Icon icons[] = {Icon::Options,  Icon::MoreApps, Icon::Share,    Icon::Leaderboard, Icon::Feedback,
                          Icon::Retry,    Icon::Home,     Icon::Restore,  Icon::Previous,    Icon::Next,
                          Icon::Close,    Icon::Play,     Icon::Undo,     Icon::Hint,        Icon::Levels,
                          Icon::Record,   Icon::Calendar, Icon::Check};
    for (int i = 0; i < kIconCount; ++i)
        Placed(IconButtonTemplate({.name = std::string(IconName(icons[i])), .icon = icons[i]}),
               760 + 200.0f * (i / 6), -300 + 150.0f * (i % 6));
    auto* on = Placed(ToggleTemplate(), 1500, -120)->GetComponent<ToggleButton>();
    auto* off = Placed(ToggleTemplate(), 1500, 120)->GetComponent<ToggleButton>();
    Step();
    on->Init(true);
    off->Init(false);
    Step();
    const engine::Bitmap b = Shot("buttons");

    // The primary pill in the other theme's colour with its label in this one's.
    EXPECT_TRUE(PixelIs(b, Screen(540 - 240, 300), Ink())) << "the pill's body near its end";
    EXPECT_GT(CountOf(b, Screen(540, 300), 24, Paper()), 30) << "the label";
    EXPECT_TRUE(PixelIs(b, Screen(540 - 272, 300 - 72), Paper())) << "outside its rounded end";
    // The secondary pill: an outline with the label in the other theme's colour.
    EXPECT_TRUE(PixelIs(b, Screen(540 - 170, 500), Paper())) << "its inside";
    EXPECT_GT(CountOf(b, Screen(540, 500 - 62), 3, Ink()), 6) << "its rim";
    // An icon button: the disc, with the gear in this theme's colour at its centre.
    EXPECT_TRUE(PixelIs(b, Screen(540 - 300 + 56, 760), Ink())) << "the disc";
    EXPECT_GT(CountOf(b, Screen(540 - 300 + 20, 760), 4, Paper()), 20) << "the gear";
    // The toggles: on shows the other theme's colour with its knob at the right end.
    EXPECT_TRUE(PixelIs(b, Screen(540 - 120 + 30, 1500), Paper())) << "the knob of the switch that is on";
    EXPECT_TRUE(PixelIs(b, Screen(540 - 120 - 36, 1500), Ink())) << "its body";
    EXPECT_TRUE(PixelIs(b, Screen(540 + 120 - 30, 1500), Ink())) << "the knob of the switch that is off";
    EXPECT_TRUE(PixelIs(b, Screen(540 + 120 + 36, 1500), Paper())) << "its body";
    EXPECT_GT(CountOf(b, Screen(540 + 120, 1500 - 41), 2, Ink()), 2) << "its rim";
}

// Where a pill's ends are drawn along a pixel row, to a fraction of a pixel: from the coverage
// (paper 0, ink 1) over the outer fifth of each side, clear of the label.
struct Ends {
    float left = 0, right = 0;
};
Ends InkEnds(const engine::Bitmap& b, float row, float centre, float half, engine::Color paper,
             engine::Color ink) {
    const int y = b.height - 1 - int(row);
    auto coverage = [&](int x) {
        return std::clamp((b.Pixel(x, y)[0] / 255.0f - paper.r) / (ink.r - paper.r), 0.0f, 1.0f);
    };
    const int outerLeft = int(centre - half) - 3, innerLeft = int(centre - 0.8f * half);
    const int innerRight = int(centre + 0.8f * half), outerRight = int(centre + half) + 3;
    Ends e{float(innerLeft), float(innerRight)};
    for (int x = outerLeft; x < innerLeft; ++x)
        e.left -= coverage(x);
    for (int x = innerRight; x <= outerRight; ++x)
        e.right += coverage(x);
    return e;
}

TEST_P(WidgetRenderTest, PillEndsAreDrawnWhereTheirRectangleEndsAtAnyScale) {
    struct Case {
        engine::Vec2 screen;
        float x; // reference pixels from the middle
    };
    const Case cases[] = {{{390, 844}, 0},     {{390, 844}, 1.3f},  {{540, 960}, 0.7f},
                          {{1080, 1920}, 0.5f}, {{720, 1560}, 2.2f}, {{1242, 2688}, 0.9f}};
    for (const Case& c : cases) {
        rt.SetScreenSize(c.screen);
        engine::Object* pill = Placed(PillButtonTemplate({.name = "Start", .labelKey = "Button_Start"}), 300, c.x);
        Step();
        const engine::Bitmap b = Shot("pill");
        const float s = canvas->ScaleFactor();
        const engine::Vec2 centre = Rect(pill)->ScreenCenter();
        // 560 reference pixels wide; the picture's edge is half a pixel inside its rectangle, and
        // drawing it on whole pixels may move it by up to half a pixel.
        const float half = 280 * s - 0.5f;
        const Ends e = InkEnds(b, std::floor(centre.y) + 0.5f, centre.x, half, Paper(), Ink());
        const std::string at = testing::PrintToString(c.screen.x) + "x" + testing::PrintToString(c.screen.y) +
                               " at " + testing::PrintToString(c.x);
        EXPECT_NEAR(e.left, centre.x - half, 0.6f) << at << ": the left end";
        EXPECT_NEAR(e.right, centre.x + half, 0.6f) << at << ": the right end";
        rt.Destroy(pill);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, WidgetRenderTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Dark" : "Light"; });

} // namespace
