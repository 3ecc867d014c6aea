// A two-button box drawn by the headless renderer over a light scene with a row of tiles: the
// card, the dimming around it, and both button styles, sampled by pixel. Set
// BRISVAN_KEEP_SCREENSHOTS to a folder to keep the pictures for a look.
#include <array>
#include <cstdlib>
#include <filesystem>

#include "content/Palette.h"
#include "content/art/LineArt.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/settings/OptionManager.h"
#include "tests/game/ui/MessageFixture.h"

namespace {

using namespace Brisvan;
using Rgb = std::array<int, 3>;

Rgb ToRgb(engine::Color c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}

testing::AssertionResult PixelNear(const engine::Bitmap& b, int x, int y, Rgb want, int tolerance = 4) {
    const std::uint8_t* p = b.Pixel(x, y);
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - want[i]) > tolerance)
            return testing::AssertionFailure()
                   << "at " << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2])
                   << ", want " << want[0] << " " << want[1] << " " << want[2];
    return testing::AssertionSuccess();
}

// The background under the overlay: black at 240/255 over it.
Rgb Dimmed(engine::Color under) {
    const float keep = 1 - 240.0f / 255;
    return ToRgb(engine::Color(under.r * keep, under.g * keep, under.b * keep));
}

class MessageBoxRenderTest : public message_test::MessageFixture {
protected:
    MessageBoxRenderTest() {
        // A row of tiles across the middle, so the dimming shows over drawn content too.
        for (int i = -1; i <= 1; ++i) {
            engine::Object* tile = rt.CreateObject("Tile");
            tile->transform.localPosition = {static_cast<float>(i), 3.2f, 0};
            auto* sr = tile->AddComponent<engine::SpriteRenderer>();
            sr->sprite = Art::MakeLineSprite(LineSprite::horizontal, 96);
            sr->color = managers.theme->GetDefaultColor(true);
        }
    }

    engine::Bitmap ShowAndCapture(const char* name) {
        controller->ShowMessage(MessageBoxType::Double, "Leave this level and go back to the title screen?");
        WaitShown();
        StepSeconds(0.6); // the themed parts' first ease has ended too
        if (const char* keep = std::getenv("BRISVAN_KEEP_SCREENSHOTS")) {
            EXPECT_TRUE(backend.Renderer().SaveScreenshot(rt, (std::filesystem::path(keep) / name).string()));
        }
        return backend.Renderer().Capture(rt);
    }

    // Screen pixels (top-left origin) of a point given in reference units from the card's centre.
    static int X(float reference) { return static_cast<int>(270 + reference * 0.5f); }
    static int Y(float reference) { return static_cast<int>(480 - reference * 0.5f); }
};

TEST_F(MessageBoxRenderTest, CardOverlayAndButtonsInTheLightTheme) {
    const engine::Bitmap shot = ShowAndCapture("message-box-light.png");
    ASSERT_EQ(shot.width, 540);
    namespace L = MessageLayout;
    const float halfW = 1080 * L::kWidthShare / 2, halfH = L::kHeight / 2;
    const float buttonY = -halfH + L::kPadding + L::kButtonHeight / 2;
    const float each = (1080 * L::kWidthShare - 2 * L::kPadding - L::kButtonGap) / 2;
    const float offset = (each + L::kButtonGap) / 2;

    EXPECT_TRUE(PixelNear(shot, 8, 8, Dimmed(Palette::DefaultLight))); // the overlay's darkening
    EXPECT_TRUE(PixelNear(shot, X(-halfW + 30), Y(halfH - 30),
                          ToRgb(Palette::DefaultLight))); // card, inside its corner
    EXPECT_TRUE(
        PixelNear(shot, X(-halfW - 20), Y(0), Dimmed(Palette::DefaultLight))); // just outside the card
    // A rounded corner: the very corner of the card's box is still dimmed.
    EXPECT_TRUE(PixelNear(shot, X(-halfW + 3), Y(halfH - 3), Dimmed(Palette::DefaultLight), 12));
    // Primary (right): ink fill. Secondary (left): paper inside an ink ring.
    EXPECT_TRUE(PixelNear(shot, X(offset - each / 2 + 30), Y(buttonY), ToRgb(Palette::DefaultDark)));
    EXPECT_TRUE(PixelNear(shot, X(-offset - each / 2 + 30), Y(buttonY), ToRgb(Palette::DefaultLight)));
    EXPECT_TRUE(
        PixelNear(shot, X(-offset), Y(buttonY + L::kButtonHeight / 2 - 2), ToRgb(Palette::DefaultDark), 40));
}

TEST_F(MessageBoxRenderTest, TheDarkThemeDrawsTheSameBoxInItsOwnColours) {
    managers.options->SetDarkModeOn(true);
    const engine::Bitmap shot = ShowAndCapture("message-box-dark.png");
    namespace L = MessageLayout;
    const float halfW = 1080 * L::kWidthShare / 2, halfH = L::kHeight / 2;
    const float buttonY = -halfH + L::kPadding + L::kButtonHeight / 2;
    const float each = (1080 * L::kWidthShare - 2 * L::kPadding - L::kButtonGap) / 2;
    const float offset = (each + L::kButtonGap) / 2;
    EXPECT_TRUE(PixelNear(shot, X(-halfW + 30), Y(halfH - 30), ToRgb(Palette::DefaultDark)));
    EXPECT_TRUE(PixelNear(shot, X(offset - each / 2 + 30), Y(buttonY), ToRgb(Palette::DefaultLight)));
}

} // namespace
