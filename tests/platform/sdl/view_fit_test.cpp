// The portrait view inside a window of any shape, and pointer positions from window points to the
// engine's screen pixels of that view.
#include <gtest/gtest.h>

#include "platform/sdl/PointerInput.h"
#include "platform/common/ViewFit.h"

namespace {

using platform::FitPortrait;
using platform::PortraitView;
using platform::WindowGeometry;
using Kind = engine::PointerEvent::Kind;

TEST(ViewFitTest, TheViewIsTheLargestCentredPortraitRectangle) {
    struct Case {
        int w, h;
        PortraitView want;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},    // exactly portrait
        {1000, 600, {331, 0, 338, 600}}, // wide: bands at the sides
        {400, 900, {0, 94, 400, 711}},   // narrow: bands above and below
        {1080, 1920, {0, 0, 1080, 1920}},
        {1, 1, {0, 0, 1, 1}}, // never empty
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const PortraitView v = FitPortrait(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(v.x, c.want.x);
        EXPECT_EQ(v.y, c.want.y);
        EXPECT_EQ(v.width, c.want.width);
        EXPECT_EQ(v.height, c.want.height);
    }
}

TEST(ViewFitTest, WindowPointsReachTheViewFromItsLowerLeftAtTheDrawablesDensity) {
    // A high-density window: 500 x 500 points, 1000 x 1000 pixels; the view is 563 x 1000 at x 218.
    WindowGeometry g;
    g.windowSize = {500, 500};
    g.drawableSize = {1000, 1000};
    g.view = FitPortrait(1000, 1000);
    ASSERT_EQ(g.view.x, 218);
    ASSERT_EQ(g.view.width, 563);
    const engine::Vec2 topLeft = WindowToScreen(g, {218 / 2.0f, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1000); // the top of the view is the top of the screen
    const engine::Vec2 bottomRight = WindowToScreen(g, {(218 + 563) / 2.0f, 500});
    EXPECT_FLOAT_EQ(bottomRight.x, 563);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    // A point in the left band lands left of the view, so no button there takes it.
    EXPECT_LT(WindowToScreen(g, {10, 250}).x, 0);
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

WindowGeometry Portrait() {
    WindowGeometry g;
    g.windowSize = g.drawableSize = {540, 960};
    g.view = FitPortrait(540, 960);
    return g;
}

TEST(PointerInputTest, TheMouseIsReadOffTouchModeAndOnlyItsLeftButton) {
    platform::PointerInput input(false);
    input.SetGeometry(Portrait());
    auto down = input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, Kind::MouseDown);
    EXPECT_FLOAT_EQ(down->position.x, 100);
    EXPECT_FLOAT_EQ(down->position.y, 900);
    auto up = input.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 60));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, Kind::MouseUp);
    EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 60)));
    // SDL also reports a touch as the mouse; taking the finger too would tap twice.
    EXPECT_FALSE(input.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
}

TEST(PointerInputTest, FingersInTouchModeGetSmallNumbersThatAreReusedAfterRelease) {
    platform::PointerInput input(true);
    input.SetGeometry(Portrait());
    EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60)));

    auto first = input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, Kind::TouchDown);
    EXPECT_EQ(first->finger, 0);
    EXPECT_FLOAT_EQ(first->position.x, 135);
    EXPECT_FLOAT_EQ(first->position.y, 240);
    auto second = input.Translate(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->finger, 1);
    auto moved = input.Translate(Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.75f));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, Kind::TouchMove);
    EXPECT_EQ(moved->finger, 0);
    auto lifted = input.Translate(Finger(SDL_FINGERUP, 9001, 0.3f, 0.75f));
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->kind, Kind::TouchUp);
    EXPECT_EQ(lifted->finger, 0);
    // Finger 0 is free again; finger 1 is still down.
    auto third = input.Translate(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->finger, 0);
}

} // namespace
