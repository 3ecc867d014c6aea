// The local leaderboard's screen: the panel the headless backend's service opens, drawn once and
// sampled, filled from the stored scores, and closed by its button through the UI hit test.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "content/Palette.h"
#include "content/ui/LeaderboardPanel.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"
#include "utility/save/SaveData.h"

namespace {

using Brisvan::LeaderboardPanel;
using Rgb = std::array<int, 3>;

// Rounds to the nearest 8-bit level, so a channel of 0.5 gives 127.5 and becomes 128. Alpha is
// dropped, so colours compare as opaque.
Rgb ToRgb(engine::Color c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}
Rgb At(const engine::Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.Pixel(x, y);
    return {p[0], p[1], p[2]};
}
// The tolerance is inclusive and applies to each channel by itself: with 3, a channel off by 3
// passes and one off by 4 fails the whole colour.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}
// Returns an AssertionResult rather than a bool so that a failed EXPECT_TRUE prints the point and
// both colours.
testing::AssertionResult PixelIs(const engine::Bitmap& b, int x, int y, engine::Color color) {
    const Rgb got = At(b, x, y), want = ToRgb(color);
    if (Near(got, want)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at " << x << "," << y << ": " << got[0] << " " << got[1] << " "
                                       << got[2] << ", want " << want[0] << " " << want[1] << " " << want[2];
}
// Pixels in the box that differ from `paper`.
int InkIn(const engine::Bitmap& b, engine::Color paper, int x0, int y0, int x1, int y1) {
    int n = 0;
    // x1 and y1 are exclusive. The tolerance of 24 is wider than PixelIs uses, so faint shading of
    // the paper is not counted as ink.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += !Near(At(b, x, y), ToRgb(paper), 24);
    return n;
}

class LeaderboardPanelTest : public testing_support::HeadlessFixture {
protected:
    // The options are a parameter because the backend is set up from them in the base constructor;
    // a derived fixture has no later chance to change the language there.
    explicit LeaderboardPanelTest(platform::HeadlessBackend::Options options = DefaultOptions())
        : HeadlessFixture(std::move(options)) {
        auto* camera = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = Brisvan::Palette::DefaultLight;
        backend.Leaderboard().SetShowPanel(Brisvan::LeaderboardPanelHook(rt, {}));
        backend.Leaderboard().Initialize();
    }
    void Report(const char* id, std::int64_t score) {
        backend.Leaderboard().ReportScore(id, score, nullptr);
        StepSeconds(0.2);
    }
    // Null once no panel is left. While an old panel shrinks away beside a new one this returns
    // just one of them, so tests that care keep their own pointer.
    LeaderboardPanel* Panel() const { return rt.FindObjectOfType<LeaderboardPanel>(); }
    // Presses and releases the mouse at a reference point of the 1080 x 1920 layout.
    void Tap(engine::Vec2 reference) {
        // The window is 540 x 960, half the reference layout, and y grows up: (540, 744) becomes
        // (270, 372), which is row 588 counted from the top of a captured bitmap.
        const engine::Vec2 screen = reference * 0.5f;
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, screen});
        rt.GetInput().Push({engine::PointerEvent::Kind::MouseUp, screen});
        Step(2);
    }
};

TEST_F(LeaderboardPanelTest, ListsTheStoredScoresOnACardOverTheDimmedScreen) {
    Report("brisvan2.classic", 12);
    Report("brisvan2.other", 340);
    backend.Leaderboard().ShowAllLeaderboards();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->RowCount(), 2u);
    StepSeconds(0.5); // popped in

    const engine::Bitmap b = backend.Renderer().Capture(rt);
    // The pixel positions below hold only at this width, so the test stops here if it differs.
    ASSERT_EQ(b.width, 540);

    using namespace Brisvan;
    // The backdrop is blended over the camera's background colour, so the expected shade starts
    // from the colour the fixture gave the camera.
    const engine::Color dimmed =
        engine::Lerp(Palette::DefaultLight, Palette::Overlay, LeaderboardPanel::kBackdropAlpha);
    // The card: 432 x 352 px around the centre (x 54..486, y 304..656); rows from y 424, 52 px each.
    EXPECT_TRUE(PixelIs(b, 5, 5, dimmed));
    EXPECT_TRUE(PixelIs(b, 270, 286, dimmed)); // just above the card
    // Two pixels inside the card's box on both sides, so a square corner would show the card's
    // colour here.
    EXPECT_TRUE(PixelIs(b, 56, 306, dimmed));  // outside its rounded corner
    EXPECT_TRUE(PixelIs(b, 64, 480, Palette::DefaultLight));
    EXPECT_TRUE(PixelIs(b, 480, 630, Palette::DefaultLight));
    EXPECT_TRUE(PixelIs(b, 180, 588, Palette::DefaultDark)); // the close pill
    EXPECT_GT(InkIn(b, Palette::DefaultLight, 90, 336, 450, 380), 200) << "the title";
    // The first row spans y 424 to 476; the box stays inside it so that ink from the second row is
    // not counted.
    EXPECT_GT(InkIn(b, Palette::DefaultLight, 90, 426, 250, 472), 100) << "the first board's name";
    EXPECT_GT(InkIn(b, Palette::DefaultLight, 380, 426, 450, 472), 50) << "its score, right-aligned";
    EXPECT_EQ(InkIn(b, Palette::DefaultLight, 260, 426, 340, 472), 0) << "nothing between name and score";
}

class LeaderboardPanelKoreanTest : public LeaderboardPanelTest {
protected:
    // Static because it runs to make the base constructor's argument, before the fixture object
    // exists.
    static platform::HeadlessBackend::Options Korean() {
        auto o = DefaultOptions();
        o.platform.language = "ko";
        return o;
    }
    LeaderboardPanelKoreanTest() : LeaderboardPanelTest(Korean()) {}
};

TEST_F(LeaderboardPanelKoreanTest, AnEmptyBoardInTheDarkThemeSaysSoInTheDeviceLanguage) {
    // The option is stored before the panel opens. The fixture gave the camera the light colour,
    // so the next line changes that by hand to match.
    Orvik::Save::SaveData::SetBool(Orvik::Save::kOptionDark, true);
    rt.FindObjectOfType<engine::Camera>()->backgroundColor = Brisvan::Palette::DefaultDark;
    backend.Leaderboard().ShowLeaderboard("brisvan2.classic");
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->RowCount(), 0u);
    const auto* empty = Panel()->GetObject().FindChild("Card/Rows/Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetComponent<engine::Text>()->text, "아직 기록이 없어요");
    // The row count and text can be read at once, but the pixels only match after the pop-in.
    StepSeconds(0.5);

    // The card: 432 x 292 px around the centre (x 54..486, y 334..626), its one line from y 454.
    const engine::Bitmap b = backend.Renderer().Capture(rt);
    using namespace Brisvan;
    const engine::Color dimmed =
        engine::Lerp(Palette::DefaultDark, Palette::Overlay, LeaderboardPanel::kBackdropAlpha);
    EXPECT_TRUE(PixelIs(b, 5, 5, dimmed));
    EXPECT_TRUE(PixelIs(b, 64, 480, Palette::DefaultDark));
    // One pixel left of the card's box, which starts at x 54; some channel must differ from the
    // dimmed colour by more than 3.
    EXPECT_FALSE(PixelIs(b, 53, 480, dimmed)) << "the rim marks the card's edge on a dark screen";
    EXPECT_TRUE(PixelIs(b, 180, 562, Palette::DefaultLight)); // the close pill
    EXPECT_GT(InkIn(b, Palette::DefaultDark, 90, 454, 450, 506), 100) << "the empty line";
}

TEST_F(LeaderboardPanelTest, TheCloseButtonAndATapBesideTheCardCloseItAndOnlyOnce) {
    // The first point lands on bitmap row 588, where the first test samples the close pill; the
    // second becomes (50, 50), left of the card's edge at x 54.
    for (engine::Vec2 tap : {engine::Vec2{540, 1920 - 1176}, engine::Vec2{100, 100}}) {
        backend.Leaderboard().ShowAllLeaderboards();
        StepSeconds(0.5);
        LeaderboardPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        Tap({540, 960}); // on the card: nothing
        EXPECT_FALSE(panel->IsClosing());
        Tap(tap);
        // Tap steps only two frames, so the panel is still shrinking and the pointer can still be
        // read.
        EXPECT_TRUE(panel->IsClosing());
        backend.Leaderboard().ShowAllLeaderboards(); // a new panel while the old one shrinks away
        EXPECT_NE(Panel(), nullptr);
        StepSeconds(0.5);
        // One panel left means the old one is gone and its closing did not take the new one with
        // it.
        EXPECT_EQ(rt.FindObjectsOfType<LeaderboardPanel>().size(), 1u);
        // Closes the second panel too, so the next tap in the loop starts with none open.
        Panel()->Close();
        StepSeconds(0.5);
        EXPECT_EQ(Panel(), nullptr);
    }
}

} // namespace
