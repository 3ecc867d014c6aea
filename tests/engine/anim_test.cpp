// Value animation on the headless runtime: start values, delays, stopping, zero-length and
// relative animations, the order of values and completions, targets that go away, and the
// idle loop's wake-up for a delayed animation.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace engine;

// Runs a hook from its per-frame step, to start animations inside a frame.
class Hook : public Component {
public:
    // While empty it does nothing. A test fills it to run code in the frame's per-component step,
    // which comes before the animator's update in the same frame.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// A component with a float property nothing in the engine knows about.
class Volume : public Component {
public:
    // Tests reach it only through a getter and setter handed to AnimateFloat, which is how a
    // caller animates a field the engine has no helper for.
    float volume = 1;
};

// Frames here are 1/60 s, so durations convert to steps by multiplying by 60: 0.2 s is 12 frames
// and 0.5 s is 30. The tests lean on this to name the exact frame in which something ends.
class AnimTest : public testing_support::RuntimeFixture {
protected:
    Object* Make(const std::string& name, Object* parent = nullptr) { return rt.CreateObject(name, parent); }
    Animator& Anim() { return rt.GetAnimator(); }
};

// Start and target are fractions that binary floats cannot hold exactly, so a last step computed
// as start plus difference could land a rounding error away. The exact comparison holds only if
// the target itself ends up in the property, whatever the curve does on the way.
TEST_F(AnimTest, EveryCurveEndsExactlyOnTheTargetAndCompletesOnce) {
    std::vector<Object*> objects;
    int completions = 0;
    // The cast needs the Ease values to run from 0 to kEaseCount - 1 without gaps. A curve added
    // within that range is covered without touching this test.
    for (int i = 0; i < kEaseCount; ++i) {
        Object* o = Make("o" + std::to_string(i));
        o->transform.localPosition = {0.7f, 0, 0};
        MoveLocalTo(o->transform, {0.1f, -3.3f, 0.9f}, 0.2f).SetEase(static_cast<Ease>(i)).OnComplete([&] {
            ++completions;
        });
        objects.push_back(o);
    }
    // 0.2 s is 12 frames, so after 11 everything is still running and the next frame must finish
    // every curve at once.
    Step(11);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Anim().IsAnimating());
    Step(1);
    EXPECT_EQ(completions, kEaseCount);
    for (Object* o : objects)
        EXPECT_EQ(o->transform.localPosition, Vec3(0.1f, -3.3f, 0.9f)) << o->Name();
    // Half a second more would show up a completion that fires a second time or an animation left
    // in the list.
    Step(30);
    EXPECT_EQ(completions, kEaseCount);
    EXPECT_EQ(Anim().Count(), 0u);
    EXPECT_FALSE(Anim().IsAnimating());
}

TEST_F(AnimTest, CurveShapesTheWayAndTheDefaultIsOutQuad) {
    Object* plain = Make("plain");
    Object* linear = Make("linear");
    MoveLocalTo(plain->transform, {10, 0, 0}, 0.5f);
    MoveLocalTo(linear->transform, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Step(15);
    // 15 frames are half of 0.5 s. OutQuad gives 1 - (1 - 0.5)^2 = 0.75 of the way, so 7.5 of 10,
    // where the linear one is at 5.
    EXPECT_NEAR(plain->transform.localPosition.x, 7.5f, 1e-3f);
    EXPECT_NEAR(linear->transform.localPosition.x, 5.0f, 1e-3f);
}

TEST_F(AnimTest, StartValueIsReadWhenTheDelayEnds) {
    Object* o = Make("o");
    // Linear, so that the value at any moment shows directly which start it was measured from.
    ScaleTo(o->transform, {3, 3, 3}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25);
    EXPECT_EQ(o->transform.localScale, Vec3(1, 1, 1)); // nothing written while waiting
    o->transform.localScale = {2, 2, 2};
    StepSeconds(0.25);
    // The delay has just run out, so progress is about nothing and the scale still reads as the 2
    // set during the wait.
    EXPECT_NEAR(o->transform.localScale.x, 2.0f, 1e-3f);
    StepSeconds(0.5);
    EXPECT_NEAR(o->transform.localScale.x, 2.5f, 1e-3f); // from 2, not from the 1 it had when added
    StepSeconds(0.5);
    // Delay and length together make 1.5 s, which is the sum of the four waits above.
    EXPECT_EQ(o->transform.localScale, Vec3(3, 3, 3));
}

// Covers both states an animation can be stopped in: the move and the turn are under way, while
// the scale is still waiting out its one-second delay.
TEST_F(AnimTest, StoppingCancelsRunningAndWaitingAnimationsWithoutCompletions) {
    Object* o = Make("o");
    int completions = 0;
    MoveLocalTo(o->transform, {10, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    RotateBy(o->transform, {0, 0, 90}, 0.5f).OnComplete([&] { ++completions; });
    ScaleTo(o->transform, {2, 2, 2}, 0.5f).SetDelay(1).OnComplete([&] { ++completions; });
    Step(5);
    ASSERT_TRUE(IsAnimating(o->transform));
    // Taken before the stop, so the later comparison shows that stopping leaves the values where
    // they were and neither rewinds them nor jumps to the end.
    const Vec3 position = o->transform.localPosition;
    const Vec3 rotation = o->transform.localEulerAngles;
    StopAnimations(o->transform);
    EXPECT_FALSE(IsAnimating(o->transform));
    EXPECT_EQ(Anim().Count(), 0u);
    // Outlasts the longest of the three, 1 s of delay plus 0.5 s of scaling, so one that survived
    // would have changed a value or completed by now.
    StepSeconds(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(o->transform.localPosition, position);
    EXPECT_EQ(o->transform.localEulerAngles, rotation);
    EXPECT_EQ(o->transform.localScale, Vec3(1, 1, 1));
}

// Stopping goes by the target an animation was started on. Scale and anchor share one target here,
// since the RectTransform stands for the object's placement, while the image's colour has a target
// of its own on the same object.
TEST_F(AnimTest, PlacementBelongsToTheObjectAndOtherPropertiesToTheirComponent) {
    Object* ui = Make("ui");
    auto* rect = ui->AddComponent<RectTransform>();
    auto* image = ui->AddComponent<Image>();
    ScaleTo(ui->transform, {2, 2, 2}, 1);
    AnchorTo(*rect, {50, 50}, 1);
    ColorTo(*image, {0, 0, 0, 0}, 1);
    Step(2);
    EXPECT_TRUE(IsAnimating(*rect));
    EXPECT_TRUE(IsAnimating(ui->transform));
    EXPECT_TRUE(IsAnimating(*image));

    StopAnimations(*rect); // a RectTransform is its object's transform: scale stops too
    EXPECT_FALSE(IsAnimating(ui->transform));
    EXPECT_FALSE(IsAnimating(*rect));
    EXPECT_TRUE(IsAnimating(*image));
    // Of the three started, only the colour change is left.
    EXPECT_EQ(Anim().Count(), 1u);

    StopAnimations(*image);
    EXPECT_EQ(Anim().Count(), 0u);
}

TEST_F(AnimTest, ZeroLengthCompletesAtTheNextUpdateNeverInsideTheCall) {
    Object* a = Make("a");
    Object* b = Make("b");
    int aDone = 0, bDone = 0;
    // The first animation starts the second from its completion, so one test covers both a start
    // from plain code and a start from inside the animator's own update.
    ScaleTo(a->transform, {0, 0, 0}, 0).OnComplete([&] {
        ++aDone;
        ScaleTo(b->transform, {5, 5, 5}, 0).OnComplete([&] { ++bDone; });
        // Checked inside the completion: even here, a zero-length animation must not finish within
        // the call that starts it, or callers could be re-entered before they have stored its
        // handle.
        EXPECT_EQ(bDone, 0);
    });
    // Neither the value nor the completion may happen before a frame has run.
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(a->transform.localScale, Vec3(1, 1, 1));
    Step(1);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(a->transform.localScale, Vec3(0, 0, 0));
    EXPECT_EQ(bDone, 0); // started by a completion: waits for the next update
    EXPECT_EQ(b->transform.localScale, Vec3(1, 1, 1));
    Step(1);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b->transform.localScale, Vec3(5, 5, 5));
}

// The counterpart of the case above: a start from a component's step comes before the animator's
// update, so it needs no extra frame, unlike a start from a completion.
TEST_F(AnimTest, ZeroLengthStartedInAPerFrameStepCompletesInThatFramesUpdate) {
    Object* o = Make("o");
    auto* hook = o->AddComponent<Hook>();
    int done = 0, frames = 0;
    hook->onUpdate = [&] {
        // Only the first frame starts an animation; later frames would otherwise add one each.
        if (frames++ > 0) return;
        MoveLocalTo(o->transform, {4, 0, 0}, 0).OnComplete([&] { ++done; });
        EXPECT_EQ(done, 0);
    };
    // A single frame runs the hook first and then the animator, which picks up the new animation
    // and finishes it.
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o->transform.localPosition.x, 4);
}

// A relative rotation adds only the change in its own progress since the last update. It does not
// write an absolute angle, so two can share a target without overwriting each other.
TEST_F(AnimTest, RelativeRotationsOnOneTargetAccumulate) {
    Object* o = Make("o");
    RotateBy(o->transform, {0, 0, 90}, 0.5f).SetEase(Ease::Linear);
    RotateBy(o->transform, {0, 0, 90}, 0.3f).SetEase(Ease::Linear);
    Step(9); // 0.15 s: 30% of one, half of the other
    // 0.15 of 0.5 s is 30% of 90, which is 27, and 0.15 of 0.3 s is half of 90, which is 45.
    EXPECT_NEAR(o->transform.localEulerAngles.z, 27 + 45, 1e-3f);
    // Brings the total to 30 frames, the end of the longer turn; the shorter one ended at frame 18
    // and its 90 degrees must stay.
    Step(21);
    EXPECT_NEAR(o->transform.localEulerAngles.z, 180, 1e-3f);
    EXPECT_FALSE(IsAnimating(o->transform));
}

TEST_F(AnimTest, RelativeRotationAddsItsShareOnTopOfWhateverCodeSets) {
    Object* o = Make("o");
    RotateBy(o->transform, {0, 0, 60}, 1.0f).SetEase(Ease::Linear); // 1 degree a frame
    // The angle is overwritten before each frame and one degree is added on top: 100 becomes 101,
    // -20 becomes -19 and 7 becomes 8. An animation that remembered its start angle would undo
    // what was set.
    for (float set : {100.f, -20.f, 7.f}) {
        o->transform.localEulerAngles.z = set;
        Step(1);
        EXPECT_NEAR(o->transform.localEulerAngles.z, set + 1, 1e-3f);
    }
    // At 8 now with 57 degrees still to come; another turn that overshoots still adds exactly -90.
    RotateBy(o->transform, {0, 0, -90}, 0.5f).SetEase(Ease::OutBack);
    // Long enough for both: the first turn has 57 frames left and the second takes 30. The result
    // is 8 + 57 - 90 = -25.
    StepSeconds(1);
    EXPECT_NEAR(o->transform.localEulerAngles.z, 8 + 57 - 90, 1e-3f);
}

// An update has two passes: first every value is written, then completions run in the order the
// animations were started. A completion can therefore read other objects and find them at this
// frame's values.
TEST_F(AnimTest, AllValuesAreAppliedBeforeCompletionsRunInStartOrder) {
    Object* a = Make("a");
    Object* b = Make("b");
    Object* c = Make("c");
    std::string order;
    // What a's completion sees of b and c, copied at that moment because reading them after the
    // frame would prove nothing about the order.
    std::vector<float> seenByA;
    MoveLocalTo(a->transform, {1, 0, 0}, 0.1f).OnComplete([&] {
        order += 'a';
        seenByA = {b->transform.localPosition.x, c->transform.localPosition.x};
    });
    MoveLocalTo(b->transform, {2, 0, 0}, 0.1f).OnComplete([&] { order += 'b'; });
    // The 0.05 s delay and 0.05 s length add up to 0.1 s, so it ends in the same frame as the
    // other two although it began moving later.
    MoveLocalTo(c->transform, {3, 0, 0}, 0.05f).SetDelay(0.05f).OnComplete([&] { order += 'c'; });
    StepSeconds(0.1);
    EXPECT_EQ(order, "abc");
    // The completion of a runs first, yet b and c are already at their ends, 2 and 3.
    EXPECT_EQ(seenByA, (std::vector<float>{2, 3}));
}

// The list of animations changes while completions are being run: one entry is removed and one is
// added. The removed one must not complete, and the added one must not advance, in the same
// update.
TEST_F(AnimTest, ACompletionMayStopOthersAndItsNewAnimationWaitsForTheNextUpdate) {
    Object* a = Make("a");
    Object* b = Make("b");
    Object* c = Make("c");
    bool bDone = false;
    MoveLocalTo(a->transform, {1, 0, 0}, 0.1f).OnComplete([&] {
        StopAnimations(b->transform);
        MoveLocalTo(c->transform, {60, 0, 0}, 1).SetEase(Ease::Linear);
    });
    // Ends in the same frame as a but was started later, so its completion is still pending when
    // a's completion stops it.
    MoveLocalTo(b->transform, {2, 0, 0}, 0.1f).OnComplete([&] { bDone = true; });
    StepSeconds(0.1);
    EXPECT_FALSE(bDone); // stopped after its value ended but before its completion ran
    EXPECT_EQ(b->transform.localPosition.x, 2);
    EXPECT_EQ(c->transform.localPosition.x, 0);
    Step(1);
    // 60 units in one second is one unit a frame, so exactly one update has moved it.
    EXPECT_NEAR(c->transform.localPosition.x, 1, 1e-3f);
    EXPECT_FALSE(bDone);
}

TEST_F(AnimTest, AnimationsOfADestroyedTargetAreDroppedWithoutCompletion) {
    Object* gone = Make("gone");
    // Being a child of the destroyed object, it goes with it, and so must the animation on its
    // transform.
    Object* child = Make("child", gone);
    Object* keeper = Make("keeper");
    auto* volume = keeper->AddComponent<Volume>();
    int completions = 0;
    auto count = [&] { ++completions; };
    MoveLocalTo(gone->transform, {5, 0, 0}, 0.5f).OnComplete(count);
    ScaleTo(child->transform, {2, 2, 2}, 0.5f).SetDelay(0.2f).OnComplete(count);
    // The getter and setter hold a plain pointer to the component, so they must not be called once
    // it has been destroyed. The component passed first is what ties the animation to its
    // lifetime.
    AnimateFloat(
        *volume, [volume] { return volume->volume; }, [volume](float v) { volume->volume = v; }, 0, 0.5f)
        .OnComplete(count);
    bool keeperDone = false;
    ScaleTo(keeper->transform, {3, 3, 3}, 0.5f).OnComplete([&] { keeperDone = true; });
    // 0.05 s in, the child's animation is still inside its 0.2 s delay while the others run, so
    // both a waiting and a running one get dropped.
    Step(3);
    rt.Destroy(gone);
    rt.Destroy(volume); // just the component; its object and the object's animations live on
    // Checked with no frame in between: three of the four are gone as soon as Destroy returns, and
    // only the keeper's scale is left.
    EXPECT_EQ(Anim().Count(), 1u);
    StepSeconds(1); // the released targets would be written to here if they were not dropped
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(keeperDone);
    EXPECT_EQ(keeper->transform.localScale, Vec3(3, 3, 3));
    EXPECT_EQ(Anim().Count(), 0u);
}

TEST_F(AnimTest, ACompletionThatDestroysAnotherTargetCancelsItsPendingCompletion) {
    Object* a = Make("a");
    Object* b = Make("b");
    bool bDone = false;
    // Both animations end in the same frame and a was started first, so this runs while b's
    // completion is still to come.
    MoveLocalTo(a->transform, {1, 0, 0}, 0.1f).OnComplete([&] { rt.Destroy(b); });
    MoveLocalTo(b->transform, {1, 0, 0}, 0.1f).OnComplete([&] { bDone = true; });
    // Twice the length, so a completion that was merely put off to a later frame would be caught
    // too.
    StepSeconds(0.2);
    EXPECT_FALSE(bDone);
}

// A loop that sleeps while nothing moves needs to know when to wake. SecondsUntilNextWork gives no
// value when nothing is due, the remaining delay while an animation waits, and 0 while one runs.
TEST_F(AnimTest, IdleLoopWakesWhenADelayedAnimationIsDue) {
    Object* o = Make("o");
    Step(1);
    EXPECT_EQ(rt.SecondsUntilNextWork(), std::nullopt);

    ScaleTo(o->transform, {2, 2, 2}, 0.5f).SetDelay(1.5f).SetEase(Ease::Linear);
    EXPECT_TRUE(Anim().IsAnimating()); // waiting on its delay still counts
    ASSERT_TRUE(rt.SecondsUntilNextWork());
    EXPECT_NEAR(*rt.SecondsUntilNextWork(), 1.5, 1e-6);

    // The backend sleeps until then; the slept time counts towards the delay.
    rt.AddIdleTime(*rt.SecondsUntilNextWork());
    EXPECT_NEAR(*rt.SecondsUntilNextWork(), 0, 1e-6);
    Step(3);
    // Three frames are 0.05 s, a tenth of 0.5 s, so the scale is 1.1. The slept 1.5 s used up the
    // delay exactly and took nothing from the animation itself.
    EXPECT_NEAR(o->transform.localScale.x, 1 + 3 * kFrame / 0.5, 1e-3);
    EXPECT_EQ(rt.SecondsUntilNextWork(), 0.0); // running: frames wanted at once
    StepSeconds(0.5);
    EXPECT_EQ(o->transform.localScale, Vec3(2, 2, 2));
    EXPECT_EQ(rt.SecondsUntilNextWork(), std::nullopt);
}

// A handle stands for one animation, not for its target: stopping the move leaves the scale on the
// same object running. It can be kept after the animation has ended, when calls on it have no
// effect.
TEST_F(AnimTest, TweenHandleControlsItsOwnAnimationAndGoesQuietAfterIt) {
    Object* o = Make("o");
    Tween move = MoveLocalTo(o->transform, {10, 0, 0}, 0.5f);
    Tween scale = ScaleTo(o->transform, {2, 2, 2}, 0.5f);
    EXPECT_TRUE(move.IsActive());
    move.Stop();
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(scale.IsActive());
    Step(2);
    EXPECT_EQ(o->transform.localPosition.x, 0);

    scale.SetDelay(5); // already running: ignored, with a log line
    EXPECT_TRUE(log.Contains("delay set after it started"));
    // With the two frames before, this makes 32, past the 30 the scale needs. A delay of 5 s taken
    // up late would have kept it from ending.
    StepSeconds(0.5);
    EXPECT_EQ(o->transform.localScale, Vec3(2, 2, 2));
    EXPECT_FALSE(scale.IsActive());

    bool ran = false;
    // This animation is over, so the completion given here must neither run at once nor later.
    scale.OnComplete([&] { ran = true; }).SetEase(Ease::Linear).SetDelay(1);
    // A handle made without an animation takes the same calls, so callers may chain on one without
    // checking it first.
    Tween().OnComplete([&] { ran = true; }).Stop();
    Step(5);
    EXPECT_FALSE(ran);
}

TEST_F(AnimTest, FadeChangesAlphaOnly) {
    Object* o = Make("o");
    auto* image = o->AddComponent<Image>();
    auto* sprite = o->AddComponent<SpriteRenderer>();
    // Four different values, so a channel that was overwritten or swapped would show.
    image->color = {0.2f, 0.4f, 0.6f, 1};
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    FadeTo(*image, 0, 0.5f);
    FadeTo(*sprite, 0.25f, 0.5f);
    Step(10);
    // Ten frames in, with the fade a third done. Had the fade kept the whole colour from its
    // start, its next write would put the old red back.
    image->color.r = 0.9f; // a colour change during the fade stays
    sprite->color.g = 0.9f;
    StepSeconds(0.5);
    EXPECT_EQ(image->color, Color(0.9f, 0.4f, 0.6f, 0));
    EXPECT_EQ(sprite->color, Color(0.2f, 0.9f, 0.6f, 0.25f));
}

// All the helpers run side by side for the same 0.25 s, so one that wrote to another's property
// would spoil that case's check as well as its own.
TEST_F(AnimTest, EachHelperAnimatesItsOwnProperty) {
    // Starting and checking are kept apart because every case is started before the first frame
    // and checked after the last.
    struct Case {
        std::string name;
        std::function<void()> start;
        std::function<void()> check;
    };
    Object* parent = Make("parent");
    // The parent's offset and scale pull world and local positions apart. To stand at world (1, 2,
    // 3) under it, a child needs the local position (-4.5, 1, 2), so MoveTo cannot pass by acting
    // like MoveLocalTo.
    parent->transform.localPosition = {10, 0, 1};
    parent->transform.localScale = {2, 2, 1};
    Object* moved = Make("moved", parent);
    Object* local = Make("local", parent);
    Object* scaled = Make("scaled");
    Object* turned = Make("turned");
    Object* ui = Make("ui");
    auto* rect = ui->AddComponent<RectTransform>();
    auto* image = ui->AddComponent<Image>();
    auto* sprite = Make("sprite")->AddComponent<SpriteRenderer>();
    auto* camera = Make("camera")->AddComponent<Camera>();
    auto* volume = Make("volume")->AddComponent<Volume>();

    // The alpha values matter as well: the colour checks compare all four channels, so a colour
    // animation has to carry alpha along.
    const Color red{1, 0, 0, 0.5f}, blue{0, 0, 1, 1};
    const std::vector<Case> cases = {
        {"MoveTo",
         [&] {
             MoveTo(moved->transform, {1, 2, 3}, 0.25f);
         },
         [&] {
             // Compared with a tolerance because the world position is worked out through the
             // parent, unlike the plain fields below, which must match exactly.
             EXPECT_NEAR(moved->transform.Position().x, 1, 1e-4f);
             EXPECT_NEAR(moved->transform.Position().y, 2, 1e-4f);
             EXPECT_NEAR(moved->transform.Position().z, 3, 1e-4f);
         }},
        {"MoveLocalTo",
         [&] {
             MoveLocalTo(local->transform, {1, 2, 3}, 0.25f);
         },
         [&] { EXPECT_EQ(local->transform.localPosition, Vec3(1, 2, 3)); }},
        {"ScaleTo",
         [&] {
             ScaleTo(scaled->transform, {0, 0, 0}, 0.25f);
         },
         [&] { EXPECT_EQ(scaled->transform.localScale, Vec3(0, 0, 0)); }},
        {"RotateTo",
         [&] {
             RotateTo(turned->transform, {0, 0, -45}, 0.25f);
         },
         [&] { EXPECT_EQ(turned->transform.localEulerAngles, Vec3(0, 0, -45)); }},
        {"AnchorTo",
         [&] {
             AnchorTo(*rect, {30, -40}, 0.25f);
         },
         [&] { EXPECT_EQ(rect->anchoredPosition, Vec2(30, -40)); }},
        {"ColorTo Graphic", [&] { ColorTo(*image, red, 0.25f); }, [&] { EXPECT_EQ(image->color, red); }},
        {"FillTo", [&] { FillTo(*image, 0.3f, 0.25f); }, [&] { EXPECT_EQ(image->fillAmount, 0.3f); }},
        {"ColorTo SpriteRenderer", [&] { ColorTo(*sprite, blue.WithAlpha(0.2f), 0.25f); },
         [&] { EXPECT_EQ(sprite->color, blue.WithAlpha(0.2f)); }},
        {"SizeTo", [&] { SizeTo(*camera, 7.5f, 0.25f); }, [&] { EXPECT_EQ(camera->orthographicSize, 7.5f); }},
        {"BackgroundTo", [&] { BackgroundTo(*camera, red, 0.25f); },
         [&] { EXPECT_EQ(camera->backgroundColor, red); }},
        {"AnimateFloat",
         [&] {
             AnimateFloat(
                 *volume, [volume] { return volume->volume; }, [volume](float v) { volume->volume = v; },
                 0.2f, 0.25f);
         },
         [&] { EXPECT_EQ(volume->volume, 0.2f); }},
    };
    for (const Case& c : cases)
        c.start();
    // One animation for each case, so no helper started a second one or replaced another's.
    EXPECT_EQ(Anim().Count(), cases.size());
    // 8 of the 15 frames that 0.25 s takes. Without this look on the way, helpers that jump
    // straight to the target would pass.
    Step(8); // halfway, nothing is at its end yet
    EXPECT_NE(local->transform.localPosition, Vec3(1, 2, 3));
    EXPECT_NE(camera->orthographicSize, 7.5f);
    Step(7);
    for (const Case& c : cases) {
        // Names the case in a failure message, since the checks themselves don't say which helper
        // they belong to.
        SCOPED_TRACE(c.name);
        c.check();
    }
    EXPECT_EQ(Anim().Count(), 0u);
}

} // namespace
