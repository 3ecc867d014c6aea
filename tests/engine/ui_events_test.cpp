// The UI hit test and button routing: which element is topmost, which button a press goes to,
// and when a release clicks.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::EventSystem;
using engine::Graphic;
using engine::Image;
using engine::Object;
using engine::PointerEvent;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using Kind = PointerEvent::Kind;

// A 540x960 screen under the default 1080x1920 reference: positions in these tests are in
// reference units, halved on the way to the screen, so the hit test runs through the scale.
class UiEventsTest : public testing_support::RuntimeFixture {
public: // the case tables below build through these
    UiEventsTest() { rt.SetScreenSize({540, 960}); }

    // Turns reference units into screen pixels, {200, 200} into {100, 100}. The factor fits just
    // the screen size set in the constructor.
    static Vec2 Screen(Vec2 reference) { return reference * 0.5f; }

    // Makes the canvas a new root object, so canvases stand in the hierarchy in the order they are
    // made, unless a test moves them.
    Object* MakeCanvas(const std::string& name, int sortingOrder) {
        Object* o = rt.CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // An element covering `r` (reference units from its parent's lower-left corner).
    template <class G = Image>
    Object* MakeElement(const std::string& name, Object* parent, Rect r, bool catches) {
        Object* o = rt.CreateObject(name, parent);
        auto* rect = o->AddComponent<RectTransform>();
        // With anchors and pivot at the lower-left corner, the anchored position is the element's
        // own corner and sizeDelta its full size, so `r` goes in unchanged.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->pivot = {0, 0};
        rect->anchoredPosition = {r.x, r.y};
        rect->sizeDelta = {r.width, r.height};
        o->AddComponent<G>()->raycastTarget = catches;
        return o;
    }
    // A button whose background image catches touches; each click appends its name to `clicks`.
    Button* MakeButton(const std::string& name, Object* parent, Rect r) {
        Button* b = MakeElement(name, parent, r, true)->AddComponent<Button>();
        // The name is captured by value because the listener runs long after this call has
        // returned.
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Names the elements under a point in the order the hit test gives them, topmost first, so
    // that comparing the lists checks the order too.
    std::vector<std::string> HitNames(Vec2 reference) {
        std::vector<std::string> names;
        for (Graphic* g : EventSystem::RaycastAll(rt, Screen(reference)))
            names.push_back(g->GetObject().Name());
        return names;
    }

    // Queues the event without handling it; a later Step does that.
    void Mouse(Kind kind, Vec2 reference) { rt.GetInput().Push({kind, Screen(reference), 0}); }
    void Finger(Kind kind, Vec2 reference, int finger = 0) {
        rt.GetInput().Push({kind, Screen(reference), finger});
    }
    // A press at one point and a release at another, each in its own frame.
    void Tap(Vec2 press, Vec2 release) {
        Mouse(Kind::MouseDown, press);
        Step();
        Mouse(Kind::MouseUp, release);
        Step();
    }

    // Button names in the order of their clicks. Tests that tap more than once clear it in
    // between, so that a check sees just the latest clicks.
    std::vector<std::string> clicks;
};

TEST_F(UiEventsTest, HitTestListsCatchingElementsTopmostFirst) {
    // "High" comes first in the hierarchy but sorts above "Low".
    Object* high = MakeCanvas("High", 5);
    MakeElement("Top", high, {150, 150, 50, 50}, true);
    Object* low = MakeCanvas("Low", 0);
    MakeElement("Back", low, {0, 0, 1080, 1920}, true);
    Object* panel = MakeElement("Panel", low, {100, 100, 500, 500}, true);
    MakeElement<engine::Text>("Label", panel, {0, 0, 500, 500}, false);
    // Placed from the panel's corner at {100, 100}, so it covers 200 to 300 on the canvas: the
    // point {250, 250} meets it and {160, 160} does not.
    MakeElement("Icon", panel, {100, 100, 100, 100}, true);
    // This element and the next cover the panel's area and come after it, so either would head the
    // lists below if it were counted.
    MakeElement("Hidden", low, {100, 100, 500, 500}, true)->SetActive(false);
    MakeElement("Off", low, {100, 100, 500, 500}, true)->GetComponent<Image>()->SetEnabled(false);
    MakeElement("Clear", low, {700, 700, 100, 100}, true)->GetComponent<Image>()->color.a = 0;

    const struct {
        Vec2 point;
        std::vector<std::string> names;
    } cases[] = {
        {{250, 250}, {"Icon", "Panel", "Back"}}, // the label lets the press through; later children on top
        {{160, 160}, {"Top", "Panel", "Back"}},  // the higher canvas first
        {{750, 750}, {"Clear", "Back"}},         // alpha 0 still catches
        {{1000, 1800}, {"Back"}},
        {{1100, 1800}, {}}, // off the canvas
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.point.x << "," << c.point.y);
        EXPECT_EQ(HitNames(c.point), c.names);
    }

    // Equal sorting orders: the canvas later in the hierarchy draws on top.
    high->GetComponent<Canvas>()->sortingOrder = 0;
    // Top drops from first to last, because Low was made after High and the tie is settled by the
    // hierarchy.
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Panel", "Back", "Top"}));
    // A disabled canvas draws nothing and catches nothing.
    high->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Panel", "Back"}));
}

// A hit test remembers the scene's elements between changes of the scene, never past one.
TEST_F(UiEventsTest, HitTestsFollowTheSceneBetweenThem) {
    Object* canvas = MakeCanvas("Canvas", 0);
    Object* panel = MakeElement("Panel", canvas, {100, 100, 500, 500}, true);
    // Gives the hit test a list to remember, so that the changes below can show whether it is
    // renewed.
    EXPECT_EQ(HitNames({250, 250}), std::vector<std::string>{"Panel"});
    Object* icon = MakeElement("Icon", panel, {100, 100, 100, 100}, true);
    EXPECT_EQ(HitNames({250, 250}), (std::vector<std::string>{"Icon", "Panel"}));
    panel->SetActive(false);
    EXPECT_TRUE(HitNames({250, 250}).empty());
    panel->SetActive(true);
    icon->SetParent(MakeCanvas("Above", 1));
    // The icon keeps its offset of 100 but now counts it from the canvas corner. It covers 100 to
    // 200 where it covered 200 to 300 before, hence the new point, which the panel still covers as
    // well.
    EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Icon", "Panel"}));
    // The icon has left the panel's subtree, so it outlives the panel.
    rt.DestroyImmediate(panel);
    EXPECT_EQ(HitNames({150, 150}), std::vector<std::string>{"Icon"});
}

TEST_F(UiEventsTest, ClicksOnlyOnReleaseOverThePressedButton) {
    Object* canvas = MakeCanvas("Canvas", 0);
    MakeButton("A", canvas, {0, 0, 400, 400});
    MakeButton("B", canvas, {500, 0, 400, 400});
    // The first two points are the centres of A and B; the third lies above both, as the buttons
    // end at a height of 400.
    const Vec2 a{200, 200}, b{700, 200}, empty{200, 1000};

    // A click needs the press and the release on the same button. The pairs across A and B are
    // tried in both directions, and the empty point once as the start and once as the end.
    const struct {
        Vec2 press, release;
        std::vector<std::string> clicks;
    } cases[] = {
        {a, a, {"A"}}, {a, b, {}}, {b, a, {}}, {a, empty, {}}, {empty, a, {}}, {b, b, {"B"}},
    };
    for (const auto& c : cases) {
        clicks.clear();
        Tap(c.press, c.release);
        EXPECT_EQ(clicks, c.clicks) << "press " << c.press.x << ", release " << c.release.x;
    }

    // Leaving the button while held and coming back still clicks.
    clicks.clear();
    Mouse(Kind::MouseDown, a);
    Step();
    Mouse(Kind::MouseMove, b);
    Step();
    // The return and the release share a frame, so no frame in between shows the pointer back on
    // A.
    Mouse(Kind::MouseMove, a);
    Mouse(Kind::MouseUp, a);
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(UiEventsTest, PressAndReleaseWithinOneFrameClickOverTwoFrames) {
    Button* button = MakeButton("A", MakeCanvas("Canvas", 0), {0, 0, 400, 400});
    Mouse(Kind::MouseDown, {200, 200});
    Mouse(Kind::MouseUp, {200, 200});
    // Takes the press and leaves the release in the queue for the next frame. The button is
    // therefore seen pressed for a frame even when a tap is shorter than that.
    Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(clicks.empty());
    Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(UiEventsTest, ClickRunsEveryHandlerInAddedOrder) {
    Button* button = MakeButton("A", MakeCanvas("Canvas", 0), {0, 0, 400, 400});
    button->AddListener([this] { clicks.push_back("second"); });
    button->AddListener([this, button] {
        clicks.push_back("third");
        // Changes the button's listeners while they are being run. The new one must not join the
        // click in progress.
        button->AddListener([this] { clicks.push_back("added during the click"); });
    });
    Tap({200, 200}, {200, 200});
    // MakeButton adds its own listener first, which is why the button's name leads.
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "second", "third"}));
}

TEST_F(UiEventsTest, WhatLiesOnTopDecidesWhetherThePressReachesTheButton) {
    const struct {
        const char* what;
        // Adds the obstacle to a fresh scene in which the button is the canvas's sole child. The
        // fixture is passed in because these lambdas capture nothing.
        std::function<void(UiEventsTest&, Object* canvas, Object* button)> build;
        bool clicks;
    } cases[] = {
        {"a label on top",
         [](UiEventsTest& t, Object* canvas, Object*) {
             t.MakeElement<engine::Text>("Label", canvas, {0, 0, 400, 400}, false);
         },
         true},
        {"a child icon that catches, bubbling to the button",
         [](UiEventsTest& t, Object*, Object* button) {
             // The icon covers 100 to 300 in both directions and takes the press at {200, 200}. As
             // a child of the button it can hand the press up to it.
             t.MakeElement("Icon", button, {100, 100, 200, 200}, true);
         },
         true},
        {"a transparent overlay on top",
         [](UiEventsTest& t, Object* canvas, Object*) {
             // The overlay is the button's sibling and not its child, so a press that it catches
             // goes up to the canvas and misses the button.
             t.MakeElement("Overlay", canvas, {0, 0, 1080, 1920}, true)->GetComponent<Image>()->color.a = 0;
         },
         false},
        {"an overlay earlier in the hierarchy, drawn below",
         [](UiEventsTest& t, Object* canvas, Object* button) {
             t.MakeElement("Overlay", canvas, {0, 0, 1080, 1920}, true);
             // Later siblings are drawn on top, so this lifts the button above the full-screen
             // overlay.
             button->SetAsLastSibling();
         },
         true},
        {"a canvas with a higher order, earlier in the hierarchy",
         [](UiEventsTest& t, Object* canvas, Object*) {
             Object* dialog = t.MakeCanvas("Dialog", 10);
             t.MakeElement("Panel", dialog, {0, 0, 1080, 1920}, true);
             // Puts the dialog first in the hierarchy. Its order of 10 against 0 is then the sole
             // reason for it to be on top.
             canvas->SetAsLastSibling();
         },
         false},
        {"a canvas with a lower order, later in the hierarchy",
         [](UiEventsTest& t, Object*, Object*) {
             // Made last, this canvas would win a tie, but -1 sorts it below the button's canvas.
             t.MakeElement("Panel", t.MakeCanvas("Under", -1), {0, 0, 1080, 1920}, true);
         },
         true},
        {"a button whose own image lets touches through",
         [](UiEventsTest&, Object*, Object* button) { button->GetComponent<Image>()->raycastTarget = false; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loops over a copy, because destroying a root changes the runtime's own list. The old
        // scene has to go at once, as the next one is built before another frame runs.
        for (Object* root : std::vector<Object*>(rt.Roots()))
            rt.DestroyImmediate(root);
        Object* canvas = MakeCanvas("Canvas", 0);
        Object* button = &MakeButton("A", canvas, {0, 0, 400, 400})->GetObject();
        c.build(*this, canvas, button);
        clicks.clear();
        Tap({200, 200}, {200, 200});
        EXPECT_EQ(!clicks.empty(), c.clicks);
    }
}

TEST_F(UiEventsTest, PressBubblesToTheFirstButtonThatCanTakeIt) {
    Object* canvas = MakeCanvas("Canvas", 0);
    Button* outer = MakeButton("Outer", canvas, {0, 0, 800, 800});
    // Inner is a child of Outer and covers 100 to 300, so the point {200, 200} lies on both
    // buttons.
    Button* inner = MakeButton("Inner", &outer->GetObject(), {100, 100, 200, 200});
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"Inner"});

    clicks.clear();
    // The image of Inner still catches the press, but the button can't take it, so the search goes
    // on to its parents and finds Outer.
    inner->interactable = false;
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"Outer"});

    clicks.clear();
    outer->interactable = false;
    Tap({200, 200}, {200, 200});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, ButtonLostBetweenPressAndReleaseDoesNotClick) {
    const struct {
        const char* what;
        std::function<void(engine::Runtime&, Button*)> change;
    } cases[] = {
        {"destroyed", [](engine::Runtime& r, Button* b) { r.Destroy(&b->GetObject()); }},
        {"deactivated", [](engine::Runtime&, Button* b) { b->GetObject().SetActive(false); }},
        {"parent deactivated",
         [](engine::Runtime&, Button* b) { b->GetObject().Parent()->SetActive(false); }},
        {"component disabled", [](engine::Runtime&, Button* b) { b->SetEnabled(false); }},
        {"made not interactable", [](engine::Runtime&, Button* b) { b->interactable = false; }},
        {"deactivated and back",
         [](engine::Runtime&, Button* b) {
             // By the release the button is active and under the pointer again, so the press must
             // have been dropped at the deactivation and not judged by the state at the release.
             b->GetObject().SetActive(false);
             b->GetObject().SetActive(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (Object* root : std::vector<Object*>(rt.Roots()))
            rt.DestroyImmediate(root);
        // A plain object between canvas and button, so that one case can deactivate the button's
        // parent and leave the canvas alone.
        Object* group = rt.CreateObject("Group", MakeCanvas("Canvas", 0));
        Button* button = MakeButton("A", group, {0, 0, 400, 400});
        // In the destroyed case the raw pointer dangles after the next Step; the handle gives null
        // instead, which skips the checks on the button.
        const auto handle = engine::HandleTo(button);
        clicks.clear();
        Mouse(Kind::MouseDown, {200, 200});
        Step();
        // Without a press that took hold, the missing click at the end would prove nothing.
        ASSERT_TRUE(button->IsPressed());
        c.change(rt, button);
        Step(); // still held: the feedback lets go at once
        if (Button* alive = handle.Get()) {
            EXPECT_FALSE(alive->IsPressed());
        }
        Mouse(Kind::MouseUp, {200, 200});
        Step();
        EXPECT_TRUE(clicks.empty());
        // The event system must let go of the button in the destroyed case too, where there is no
        // button left to ask.
        EXPECT_EQ(rt.GetEventSystem().PressedButton(), nullptr);
        if (Button* alive = handle.Get()) {
            EXPECT_FALSE(alive->IsPressed());
            // Restored, the next full press clicks again.
            alive->interactable = true;
            alive->SetEnabled(true);
            // Goes up to the root, since in one case it was the parent that was switched off.
            for (Object* o = &alive->GetObject(); o; o = o->Parent())
                o->SetActive(true);
            Tap({200, 200}, {200, 200});
            EXPECT_EQ(clicks, std::vector<std::string>{"A"});
        }
    }
}

TEST_F(UiEventsTest, TouchesFollowTheFirstFinger) {
    Object* canvas = MakeCanvas("Canvas", 0);
    MakeButton("A", canvas, {0, 0, 400, 400});
    MakeButton("B", canvas, {500, 0, 400, 400});
    const Vec2 a{200, 200}, b{700, 200};

    // Press and lift on A; a press and lift in one frame arrive over two.
    Finger(Kind::TouchDown, a);
    Finger(Kind::TouchUp, a);
    Step(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    // Lifted over B, or cancelled: no click.
    clicks.clear();
    Finger(Kind::TouchDown, a);
    Step();
    Finger(Kind::TouchMove, b);
    // Lifts over B in the same frame as the move. A loses its click, and B gets none because the
    // press didn't begin there.
    Finger(Kind::TouchUp, b);
    Step();
    Finger(Kind::TouchDown, a);
    Step();
    // The finger is still over A, so the position would allow a click; the cancel alone prevents
    // it.
    Finger(Kind::TouchCancel, a);
    Step();
    EXPECT_TRUE(clicks.empty());

    // A second finger is not followed; the first still clicks when it lifts.
    Finger(Kind::TouchDown, a, 1);
    // Gives finger 1 a frame of its own, so that it is being followed before finger 2 comes down.
    Step();
    Finger(Kind::TouchDown, b, 2);
    Step();
    Finger(Kind::TouchUp, b, 2);
    Step();
    // Finger 2 went down and up on B, a full tap if it were followed.
    EXPECT_TRUE(clicks.empty());
    Finger(Kind::TouchUp, a, 1);
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(UiEventsTest, MouseDoesNotInterfereWithATouchInProgress) {
    Object* canvas = MakeCanvas("Canvas", 0);
    Button* a = MakeButton("A", canvas, {0, 0, 400, 400});
    MakeButton("B", canvas, {500, 0, 400, 400});
    Finger(Kind::TouchDown, {200, 200});
    Step();
    // A full mouse click on B while the finger holds A. It must neither click B nor release A.
    Mouse(Kind::MouseDown, {700, 200});
    Step();
    Mouse(Kind::MouseUp, {700, 200});
    Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(rt.GetEventSystem().IsTouchPointer());
    EXPECT_TRUE(a->IsPressed());
    Finger(Kind::TouchUp, {200, 200});
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    // No finger left: the mouse is the pointer again.
    Step();
    EXPECT_FALSE(rt.GetEventSystem().IsTouchPointer());
}

TEST_F(UiEventsTest, AFingerTakesOverFromAMousePress) {
    Object* canvas = MakeCanvas("Canvas", 0);
    Button* a = MakeButton("A", canvas, {0, 0, 400, 400});
    MakeButton("B", canvas, {500, 0, 400, 400});
    Mouse(Kind::MouseDown, {200, 200});
    Step();
    Finger(Kind::TouchDown, {700, 200});
    Step();
    // The finger's press on B ends the hold on A without a click.
    EXPECT_FALSE(a->IsPressed());
    Finger(Kind::TouchUp, {700, 200});
    Mouse(Kind::MouseUp, {200, 200});
    Step(2);
    // The mouse was released over A, where it was pressed, yet A doesn't click: that press was
    // lost when the finger took over.
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(UiEventsTest, PointerOverUiAnswersForElementsThatCatchTouches) {
    Object* canvas = MakeCanvas("Canvas", 0);
    MakeElement<engine::Text>("Label", canvas, {0, 0, 400, 400}, false);
    Image* overlay = MakeElement("Overlay", canvas, {500, 0, 400, 400}, true)->GetComponent<Image>();
    auto& events = rt.GetEventSystem();

    Mouse(Kind::MouseMove, {200, 200});
    Step();
    // The pointer is on the label, but the label lets touches through and so doesn't count.
    EXPECT_FALSE(events.IsPointerOverUI());
    // The position is given in screen pixels, here {100, 100}, and not in reference units.
    EXPECT_EQ(events.PointerPosition(), Screen({200, 200}));

    Mouse(Kind::MouseMove, {700, 200});
    Step();
    EXPECT_TRUE(events.IsPointerOverUI());
    overlay->raycastTarget = false; // answered now, not at the last frame
    EXPECT_FALSE(events.IsPointerOverUI());
}

} // namespace
