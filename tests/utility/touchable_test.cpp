// The touch dispatch: one pointer as five phases, the mouse rules (release tested first,
// stationary while held), the first finger only on phones, and picking through the colliders.
#include "utility/touchable/TouchableObject.h"

#include <string>
#include <vector>

#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/Camera.h"
#include "tests/support/HeadlessFixture.h"
#include "utility/touchable/SelectObject.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using Kind = engine::PointerEvent::Kind;

// Writes down each phase before handing it to the base class, so the real dispatch still runs
// while the list shows its order. Noting first matters for a cancel: the base answers it by
// calling OnTouchEnded, which comes back through the override here, so "canceled" stands before
// "ended".
class Recorder : public Orvik::Touchable::TouchableObject {
public:
    std::vector<std::string> calls;
    using TouchableObject::IsDragging;
    using TouchableObject::PrevTouchPos;

protected:
    void OnTouchBegan(Vec2 p) override { Note("began", p), TouchableObject::OnTouchBegan(p); }
    void OnTouchMoved(Vec2 p) override { Note("moved", p), TouchableObject::OnTouchMoved(p); }
    void OnTouchEnded(Vec2 p) override { Note("ended", p), TouchableObject::OnTouchEnded(p); }
    void OnTouchStationary(Vec2 p) override { Note("stationary", p), TouchableObject::OnTouchStationary(p); }
    void OnTouchCanceled(Vec2 p) override { Note("canceled", p), TouchableObject::OnTouchCanceled(p); }

private:
    // The coordinates are cut to whole numbers, so test points need whole pixel values to compare
    // exactly.
    void Note(const char* phase, Vec2 p) {
        calls.push_back(std::string(phase) + "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")");
    }
};

using Calls = std::vector<std::string>;

platform::HeadlessBackend::Options Phone() {
    auto o = testing_support::HeadlessFixture::DefaultOptions();
    o.platform.mobile = true;
    o.platform.kind = engine::PlatformKind::Android;
    return o;
}

class MousePollTest : public testing_support::HeadlessFixture {
protected:
    Recorder* board = rt.CreateObject("board")->AddComponent<Recorder>();
    // Hands over the list and leaves an empty one, so each expectation covers just the frames
    // since the last Take.
    Calls Take() { return std::exchange(board->calls, {}); }
    void Push(Kind k, Vec2 p) { rt.GetInput().Push({k, p}); }
};

TEST_F(MousePollTest, PressHoldMoveRelease) {
    Step();
    Push(Kind::MouseDown, {10, 20});
    Step();
    EXPECT_EQ(Take(), (Calls{"began(10,20)"}));
    EXPECT_TRUE(board->IsDragging());
    // No event is pushed for these two frames; a held button must still report once per frame.
    Step(2);
    EXPECT_EQ(Take(), (Calls{"stationary(10,20)", "stationary(10,20)"}));
    Push(Kind::MouseMove, {15, 20});
    Step();
    EXPECT_EQ(Take(), (Calls{"moved(15,20)"}));
    Push(Kind::MouseUp, {15, 20});
    Step();
    EXPECT_EQ(Take(), (Calls{"ended(15,20)"}));
    EXPECT_FALSE(board->IsDragging());
    // The end of a touch also resets the remembered position to zero, so the next drag cannot
    // start from an old point.
    EXPECT_EQ(board->PrevTouchPos(), (Vec2{0, 0}));
}

TEST_F(MousePollTest, QuickClickIsBeganThenEndedOverTwoFrames) {
    Step();
    Push(Kind::MouseDown, {5, 5});
    // Both events wait in the same frame. If the press and the release were handled together one
    // phase would be lost, so the release has to show up a frame later.
    Push(Kind::MouseUp, {5, 5});
    Step();
    EXPECT_EQ(Take(), (Calls{"began(5,5)"}));
    Step();
    EXPECT_EQ(Take(), (Calls{"ended(5,5)"}));
}

TEST_F(MousePollTest, ReleaseWithoutAPressInProgressGivesNothing) {
    Step();
    Push(Kind::MouseDown, {1, 1}); // a press the board never saw began: it was disabled
    board->SetEnabled(false);
    Step();
    board->SetEnabled(true);
    Push(Kind::MouseUp, {1, 1});
    Step();
    EXPECT_TRUE(Take().empty());
}

class TouchPollTest : public testing_support::HeadlessFixture {
protected:
    // The base class is built with the phone options before the member initialisers run, so `rt`
    // already belongs to a phone when `board` is created.
    TouchPollTest() : HeadlessFixture(Phone()) {}
    Recorder* board = rt.CreateObject("board")->AddComponent<Recorder>();
    Calls Take() { return std::exchange(board->calls, {}); }
};

TEST_F(TouchPollTest, OnlyTheFirstFingerIsRead) {
    Step();
    rt.GetInput().Push({Kind::TouchDown, {1, 1}, 0});
    rt.GetInput().Push({Kind::TouchDown, {50, 50}, 1});
    Step();
    EXPECT_EQ(Take(), (Calls{"began(1,1)"}));
    // The move belongs to finger 1, and finger 0 is still down without moving, so the board must
    // see a stationary touch at finger 0's place.
    rt.GetInput().Push({Kind::TouchMove, {60, 60}, 1});
    Step();
    EXPECT_EQ(Take(), (Calls{"stationary(1,1)"})); // the second finger moved, not the first
    rt.GetInput().Push({Kind::TouchCancel, {1, 1}, 0});
    Step();
    EXPECT_EQ(Take(), (Calls{"canceled(1,1)", "ended(1,1)"})); // cancel runs ended through the virtual slot
    EXPECT_FALSE(board->IsDragging());
    Step();
    EXPECT_EQ(Take(), (Calls{"stationary(60,60)"})); // finger 1 is index 0 now
}

TEST_F(TouchPollTest, MouseIsIgnoredOnAPhone) {
    Step();
    rt.GetInput().Push({Kind::MouseDown, {1, 1}});
    Step();
    EXPECT_TRUE(Take().empty());
}

struct Selectable : Orvik::Touchable::SelectObject {};

class PickingTest : public testing_support::HeadlessFixture {
protected:
    // The member initialiser of `board` runs before this body although it is written further down,
    // so the board object exists before the camera does.
    PickingTest() {
        auto* cam = rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        cam->orthographicSize = 5; // 960 px show 10 units: 96 px a unit, origin at (270, 480)
    }
    // Objects enter the runtime in the order of these calls, and the picking test counts on that
    // order. Without `selectable` the box has a collider but nothing to select.
    engine::Object* Box(const char* name, Vec2 at, bool selectable) {
        engine::Object* o = rt.CreateObject(name);
        o->transform.localPosition = {at.x, at.y, 0};
        o->AddComponent<engine::BoxCollider2D>();
        if (selectable) o->AddComponent<Selectable>();
        return o;
    }
    Recorder* board = rt.CreateObject("board")->AddComponent<Recorder>();
};

TEST_F(PickingTest, FirstSelectableHitInQueryOrderWins) {
    Box("plain", {0, 0}, false); // first in the query, no selectable: skipped
    engine::Object* a = Box("a", {0.3f, 0}, true);
    Box("b", {0.4f, 0}, true);
    // The point lies 40 px right of the origin, 40 / 96 = about 0.42 units. That is nearer to b at
    // 0.4 than to a at 0.3, so getting a shows that query order decides and not distance.
    EXPECT_EQ(board->SelectObject({270 + 40, 480}), a->GetComponent<Selectable>());
    EXPECT_EQ(board->SelectObject({10, 10}), nullptr); // empty space
}

TEST(SelectObjectRules, UnSelectClearsTheOffset) {
    Selectable s;
    // The offset has no zero part, so the check after UnSelect would notice a part left uncleared.
    s.Select({1, 2, 3});
    EXPECT_TRUE(s.IsSelected);
    EXPECT_EQ(s.PickupOffset, (engine::Vec3{1, 2, 3}));
    s.UnSelect();
    EXPECT_FALSE(s.IsSelected);
    EXPECT_EQ(s.PickupOffset, (engine::Vec3{0, 0, 0}));
}

} // namespace
