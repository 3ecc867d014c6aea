// Rect transform layout: anchors, pivot, offsets and sizes give the expected screen rectangle on
// a portrait phone and on wider and taller screens, where the canvas grows instead of cutting.
#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::Canvas;
using engine::Object;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Places rect transforms under a canvas and compares the screen rectangles they cover with figures
// worked out by hand. MakeRect takes its position and size in reference units; ScreenRect takes
// the element's corners to screen pixels, and ExpectRect compares the result. The canvas scale is
// the smaller of screen width / 1080 and screen height / 1920, so the 540x960 screen of most tests
// halves the lengths. Positions count upwards from the lower-left corner.
class UiLayoutTest : public testing_support::RuntimeFixture {
protected:
    // The screen rectangle an element covers: the bounds of its four transformed corners.
    static Rect ScreenRect(const RectTransform& rect) {
        const Rect r = rect.LocalRect();
        const auto m = rect.LocalToScreen();
        const Vec2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                                m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
        // Starts from a real corner; starting from zero would stretch the bounds to the screen's
        // origin. Minimum and maximum are taken over the four corners because a rotation changes
        // which of them is leftmost or lowest.
        Vec2 lo = corners[0], hi = corners[0];
        for (Vec2 c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    RectTransform* MakeRect(Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                            Vec2 size) {
        auto* rect = rt.CreateObject("Element", parent)->AddComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->pivot = pivot;
        // Sets where the pivot lies relative to the anchors, not where the lower-left corner goes.
        rect->anchoredPosition = position;
        // Adds to the span between the anchors. With both anchors at one point it is the size
        // itself; stretched over a width of 1080, -100 leaves 980 units, or 490 pixels at half
        // scale.
        rect->sizeDelta = size;
        return rect;
    }
};

// Allows a hundredth of a pixel for float rounding, since scales such as 0.5625 and rotations
// enter the results.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    const Vec2 phone{540, 960}, wide{1920, 1080}, tall{1080, 2400};
    const Vec2 topRight{1, 1}, centre{0.5f, 0.5f}, lowerLeft{0, 0};
    // Take the first case: the anchor is at {1080, 1920} and the offset puts the pivot at {1060,
    // 1880}. The pivot is the upper right corner, so a size of {200, 100} starts at {860, 1780},
    // which halves to {430, 890}.
    const struct {
        const char* what;
        Vec2 screen, anchorMin, anchorMax, pivot, position, size;
        // In screen pixels, while position and size are in reference units.
        Rect expected;
    } cases[] = {
        // Reference 1080x1920 at half size.
        {"top-right corner",
         phone,
         topRight,
         topRight,
         topRight,
         {-20, -40},
         {200, 100},
         {430, 890, 100, 50}},
        {"centred", phone, centre, centre, centre, {0, 0}, {400, 200}, {170, 430, 200, 100}},
        {"centred, moved", phone, centre, centre, centre, {100, -200}, {400, 200}, {220, 330, 200, 100}},
        {"stretched with a margin",
         phone,
         lowerLeft,
         topRight,
         centre,
         {0, 0},
         {-100, -100},
         {25, 25, 490, 910}},
        {"bottom strip", phone, lowerLeft, {1, 0}, {0.5f, 0}, {0, 50}, {0, 200}, {0, 25, 540, 100}},
        // Landscape: the height decides the scale (0.5625) and the canvas widens to 3413 units.
        {"wide: top-right corner",
         wide,
         topRight,
         topRight,
         topRight,
         {-20, -40},
         {200, 100},
         {1796.25f, 1001.25f, 112.5f, 56.25f}},
        {"wide: stretched covers the whole screen",
         wide,
         lowerLeft,
         topRight,
         centre,
         {0, 0},
         {0, 0},
         {0, 0, 1920, 1080}},
        {"wide: left edge",
         wide,
         {0, 0.5f},
         {0, 0.5f},
         {0, 0.5f},
         {20, 0},
         {200, 100},
         {11.25f, 511.875f, 112.5f, 56.25f}},
        // A taller phone: the width decides (1.0) and the canvas grows to 2400 units high.
        {"tall: top-right corner",
         tall,
         topRight,
         topRight,
         topRight,
         {-20, -40},
         {200, 100},
         {860, 2260, 200, 100}},
    };
    Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The canvas stays the same for all cases, so its scale and size have to follow the screen
        // as it changes.
        rt.SetScreenSize(c.screen);
        RectTransform* rect = MakeRect(canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(ScreenRect(*rect), c.expected);
        const Vec2 centreOf = c.expected.Center();
        EXPECT_TRUE(rect->ContainsScreenPoint(centreOf));
        // One pixel left of the element, then one pixel above it: the area tested must be as tight
        // as the rectangle.
        EXPECT_FALSE(rect->ContainsScreenPoint({c.expected.x - 1, centreOf.y}));
        EXPECT_FALSE(rect->ContainsScreenPoint({centreOf.x, c.expected.y + c.expected.height + 1}));
        EXPECT_NEAR(rect->ScreenCenter().x, centreOf.x, 0.01f);
        EXPECT_NEAR(rect->ScreenCenter().y, centreOf.y, 0.01f);
    }
}

TEST_F(UiLayoutTest, ChildrenLayOutInsideTheirParent) {
    rt.SetScreenSize({540, 960});
    Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* panel = MakeRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    // The panel starts at {540 - 300, 960 - 200} = {240, 760}, which is {120, 380} in pixels.
    ExpectRect(ScreenRect(*panel), {120, 380, 300, 200});
    // Stretched over the panel with 20 units of padding each side.
    RectTransform* fill = MakeRect(&panel->GetObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    ExpectRect(ScreenRect(*fill), {130, 390, 280, 180});
    // A plain object between them passes the panel's rectangle on, moved by its transform.
    Object* group = rt.CreateObject("Group", &panel->GetObject());
    group->transform.localPosition = {100, 0, 0};
    RectTransform* corner = MakeRect(group, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    // The panel's upper right corner is at {420, 580}. The group shifts it by 100 units, or 50
    // pixels, to {470, 580}, and the square of 50 pixels ends there.
    ExpectRect(ScreenRect(*corner), {420, 530, 50, 50});
}

TEST_F(UiLayoutTest, ScaleAndRotationTurnAboutThePivot) {
    rt.SetScreenSize({540, 960});
    Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* bar = MakeRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    bar->GetTransform().localEulerAngles.z = 90;
    bar->GetTransform().localScale = {2, 2, 1};
    // On screen the bar is 100x50, doubled to 200x100, and the quarter turn swaps the sides to
    // 100x200 about the centre {270, 480}.
    ExpectRect(ScreenRect(*bar), {220, 380, 100, 200});
    // The two points tell the turned bar from an unturned one: 90 pixels above the centre is
    // inside only when it stands upright, 60 pixels to the right only when it lies flat.
    EXPECT_TRUE(bar->ContainsScreenPoint({270, 570}));
    EXPECT_FALSE(bar->ContainsScreenPoint({330, 480}));

    // Pivot at the left edge: scaling grows the element to the right only.
    RectTransform* left = MakeRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 100});
    left->GetTransform().localScale = {2, 1, 1};
    // The pivot stays at x = 270, while the width doubles from 100 to 200 pixels.
    ExpectRect(ScreenRect(*left), {270, 455, 200, 50});
}

TEST_F(UiLayoutTest, AFlattenedElementContainsNoPoint) {
    rt.SetScreenSize({540, 960});
    Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* popup = MakeRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // A scale of zero can't be undone, so a screen point has no matching point in the element.
    popup->GetTransform().localScale = {0, 0, 0};
    // The first point is the spot the element has shrunk to, where a hit would be most likely.
    for (Vec2 p : {Vec2{270, 480}, Vec2{10, 10}, Vec2{0, 0}})
        EXPECT_FALSE(popup->ContainsScreenPoint(p));
}

} // namespace
