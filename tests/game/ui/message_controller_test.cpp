// Message boxes as a player meets them: shown over the dimming overlay with the notification
// sound and haptic, pressed through the UI hit test, replaced, timed out, and gone after their
// closing animation.
#include "engine/services/Haptics.h"
#include "game/ui/MessageBoxType.h"
#include "tests/game/ui/MessageFixture.h"

namespace {

using namespace Brisvan;
using message_test::MessageFixture;

// Each test shows a box through the controller, steps frames of 1/60 s, then checks the box, the
// overlay and the recorded sounds and haptics. The timings they share are 0.15 s of waiting and
// 0.2 s of growth for a new box, 0.2 s for a box to close and 0.2 s for the overlay to fade. The
// controller drops a box as current when closing starts, while the object lives on until its
// animation ends, so the tests follow a closing box by pointer or handle and not through
// Current().
class MessageControllerTest : public MessageFixture {};

TEST_F(MessageControllerTest, DoubleBoxGrowsInOverTheDimmedOverlayWithSoundAndHaptic) {
    controller->ShowMessage(MessageBoxType::Double, "Retry this level?");
    MessageDialog* box = Current();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(controller->IsMessageOn());
    EXPECT_EQ(box->GetObject().Parent(), &controller->window->GetObject());
    EXPECT_EQ(box->Type, MessageBoxType::Double);
    EXPECT_EQ(box->comment->text, "Retry this level?");
    EXPECT_EQ(Label(box->button1.Get()), "OK");
    EXPECT_EQ(Label(box->button2.Get()), "Cancel");
    EXPECT_EQ(backend.Audio().PlayCount("popup"), 1);
    EXPECT_EQ(backend.Haptics().Played(),
              std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact});

    // No frame has run since ShowMessage, so this is the starting state: the box has no size yet,
    // but the overlay already catches touches meant for what lies under it.
    EXPECT_EQ(Scale(box), 0.0f);
    EXPECT_TRUE(TheOverlay().img->raycastTarget);
    StepSeconds(0.15);
    EXPECT_EQ(Scale(box), 0.0f);                                         // still waiting
    // The fade lasts 0.2 s, so 0.15 s is t = 0.75: 1 - 0.25 * 0.25 = 0.9375 of the full 240/255,
    // about 0.88.
    EXPECT_NEAR(OverlayAlpha(), (1 - 0.25f * 0.25f) * 240 / 255, 0.01f); // out-quad at three quarters
    // Now 0.25 s in, halfway through the growth; the next step reaches 0.35 s, where waiting and
    // growth have both ended.
    StepSeconds(0.1);
    EXPECT_GT(Scale(box), 0.5f);
    StepSeconds(0.1);
    EXPECT_EQ(Scale(box), 1.0f);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 240.0f / 255); // of 255, not 240
}

TEST_F(MessageControllerTest, PressingTheFirstButtonRunsItsCallbackInThePressFrameWithTheBoxAlreadyClosed) {
    int ran1 = 0, ran2 = 0;
    bool onWhileRunning = true;
    std::uint64_t ranInFrame = 0;
    controller->ShowMessage(
        MessageBoxType::Double, "Leave for the title?",
        [&] {
            ++ran1;
            onWhileRunning = controller->IsMessageOn();
            ranInFrame = rt.GetTime().FrameCount();
        },
        [&] { ++ran2; });
    MessageDialog* box = Current();
    // The box starts at scale 0, so a press through the hit test has to wait until the button has
    // its size.
    WaitShown();
    Press(box->button1.Get());
    EXPECT_EQ(ran1, 1);
    EXPECT_EQ(ran2, 0);
    EXPECT_FALSE(onWhileRunning);
    EXPECT_EQ(ranInFrame, rt.GetTime().FrameCount()); // the release frame, not after the animation
    EXPECT_EQ(backend.Audio().PlayCount("button"), 1);

    // The box shrinks away and is destroyed; the overlay fades and lets touches through again.
    engine::Handle<MessageDialog> handle = engine::HandleTo(box);
    // The handle turns false once the box is destroyed, whereas the raw pointer would dangle and
    // must not be read after the next wait.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(TheOverlay().img->raycastTarget);
    StepSeconds(0.2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_FALSE(TheOverlay().img->raycastTarget);
}

TEST_F(MessageControllerTest, SecondButtonRunsTheSecondCallback) {
    int ran1 = 0, ran2 = 0;
    controller->ShowMessage(
        MessageBoxType::Double, "?", [&] { ++ran1; }, [&] { ++ran2; });
    WaitShown();
    Press(Current()->button2.Get());
    EXPECT_EQ(ran1, 0);
    EXPECT_EQ(ran2, 1);
}

TEST_F(MessageControllerTest, DoubleClickOnAClosingBoxRunsTheCallbackOnce) {
    int ran = 0;
    controller->ShowMessage(MessageBoxType::Single, "Saved.", [&] { ++ran; });
    MessageDialog* box = Current();
    WaitShown();
    engine::Button* ok = box->button1.Get();
    Press(ok);
    // This calls the box directly and so bypasses the hit test, which leaves the box itself to
    // refuse the click. The press after it takes two frames, about 0.03 s of the 0.2 s closing, so
    // the button still exists.
    box->PerformClick1(); // what a second click on the shrinking box reaches
    Press(ok);
    EXPECT_EQ(ran, 1);
}

TEST_F(MessageControllerTest, ClickOnAShrinkingBoxLeavesTheBoxItsCallbackShowedAlone) {
    int first = 0, second = 0;
    controller->ShowMessage(MessageBoxType::Single, "One", [&] {
        ++first;
        controller->ShowMessage(MessageBoxType::Single, "Two", [&] { ++second; });
    });
    MessageDialog* old = Current();
    WaitShown();
    // The callback shows "Two" from inside the click on "One". That works because "One" has
    // stopped being current before its callback runs, so the new box isn't closed along with it.
    Press(old->button1.Get());
    MessageDialog* fresh = Current();
    ASSERT_NE(fresh, old);
    // No frame has passed since the release, so the old pointer is still valid here.
    old->PerformClick1(); // the old box is shrinking: its click is ignored
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Current(), fresh);
    EXPECT_EQ(fresh->comment->text, "Two");
    EXPECT_EQ(second, 0);
}

TEST_F(MessageControllerTest, BoxReplacingABoxKeepsTheOverlayDimmedThroughout) {
    controller->ShowMessage(MessageBoxType::Single, "First");
    engine::Handle<MessageDialog> first = engine::HandleTo(Current());
    WaitShown();
    const float dimmed = OverlayAlpha();
    controller->ShowMessage(MessageBoxType::Double, "Second");
    MessageDialog* second = Current();
    ASSERT_NE(second, first.Get());
    // Thirty frames are 0.5 s, enough for the old box's 0.2 s closing and the new one's 0.35 s
    // opening. Checking every frame catches a dip in the overlay that a check at the end would
    // miss.
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        ASSERT_GE(OverlayAlpha(), dimmed - 1e-6f) << "frame " << frame;
        ASSERT_TRUE(TheOverlay().img->raycastTarget) << "frame " << frame;
        // Frame 11 is about 0.18 s into the 0.2 s closing, near its end but before the box is
        // destroyed, so the handle can still be read.
        if (frame == 11) {
            EXPECT_LT(Scale(first.Get()), 0.5f); // shrinking (in-back first swells a little)
        }
        // Frame 8 is about 0.13 s, short of the 0.15 s wait.
        if (frame == 8) {
            EXPECT_EQ(Scale(second), 0.0f); // still waiting to grow
        }
    }
    EXPECT_FALSE(first); // destroyed after its closing animation
    EXPECT_GT(Scale(second), 0.9f);
    EXPECT_EQ(backend.Audio().PlayCount("popup"), 2);
}

TEST_F(MessageControllerTest, CloseRunsItsDoneCallbackJustBeforeTheBoxGoesAndNeverWithoutABox) {
    int ran = 0;
    // With no box open there is no closing animation to finish, so the callback is dropped, not
    // run at once or kept for a later box.
    controller->CloseMessage([&] { ++ran; });
    StepSeconds(0.5);
    EXPECT_EQ(ran, 0);

    controller->ShowMessage(MessageBoxType::Single, "x");
    engine::Handle<MessageDialog> box = engine::HandleTo(Current());
    WaitShown();
    bool aliveInDone = false;
    controller->CloseMessage([&] {
        ++ran;
        aliveInDone = static_cast<bool>(box);
    });
    EXPECT_FALSE(controller->IsMessageOn()); // at once, not after the animation
    // Stops one frame short of the 0.2 s closing, so the single step that follows pins the
    // callback to the exact frame in which the box goes.
    StepSeconds(0.2 - 1.0 / 60);
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(aliveInDone);
    EXPECT_FALSE(box);
}

TEST_F(MessageControllerTest, NoTemplateOfTheKindShowsNothingButStillClosesTheCurrentBox) {
    controller->ShowMessage(MessageBoxType::Single, "x");
    controller->templates.erase(controller->templates.begin() + 1); // the two-button one
    ASSERT_EQ(controller->GetMessageTemplate(MessageBoxType::Double), nullptr);
    // The first box already played its sound and haptic; clearing them makes the zero counts below
    // speak for the second call alone.
    backend.Audio().ClearCalls();
    backend.Haptics().ClearCalls();
    controller->ShowMessage(MessageBoxType::Double, "y");
    EXPECT_FALSE(controller->IsMessageOn());
    EXPECT_EQ(backend.Audio().PlayCount("popup"), 0);
    EXPECT_TRUE(backend.Haptics().Played().empty());
    StepSeconds(0.3);
    EXPECT_EQ(OverlayAlpha(), 0.0f);
}

// The target alpha is counted in 255ths, so 128 ends at about 0.502.
TEST_F(MessageControllerTest, OverlayEndsAtItsTargetAlphaOverTwoFifty) {
    TheOverlay().targetAlpha = 128;
    TheOverlay().Show(nullptr);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 128.0f / 255);
    int done = 0;
    TheOverlay().Hide(false, [&] { ++done; });
    TheOverlay().Show([&] { done += 10; }); // stops the fade-out: its completion never runs
    StepSeconds(0.5);
    // Exactly 10 shows that only Show's callback ran; the interrupted Hide would have made it 11.
    EXPECT_EQ(done, 10);
    // Passing true hides the overlay without a fade: alpha and touch blocking are off before any
    // frame runs, and the callback has not been called.
    TheOverlay().Hide(true, [&] { ++done; });
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_FALSE(TheOverlay().img->raycastTarget);
    EXPECT_EQ(done, 10);
}

class SpinnerTest : public MessageFixture {
protected:
    void ShowSpinner() {
        // A spinner has no button, so both button callbacks are null; the last argument runs when
        // the player confirms the no-response box.
        controller->ShowMessage(MessageBoxType::Spinner, "Loading...", nullptr, nullptr,
                                [this] { ++noResponse; });
    }
    int noResponse = 0;
};

TEST_F(SpinnerTest, LeftForTwentySecondsItGivesWayToTheNoResponseBox) {
    ShowSpinner();
    engine::Handle<MessageDialog> spinner = engine::HandleTo(Current());
    EXPECT_EQ(spinner->button1.Get(), nullptr);
    const float angle = spinner->GetObject().FindChild("Ring")->transform.localEulerAngles.z;
    StepSeconds(0.5);
    EXPECT_NE(spinner->GetObject().FindChild("Ring")->transform.localEulerAngles.z, angle); // turning
    // Together with the 0.5 s above this is one frame short of 20 s, so the spinner must still be
    // current.
    StepSeconds(19.5 - 1.0 / 60);
    EXPECT_EQ(Current(), spinner.Get());
    Step(); // 20 s
    EXPECT_FALSE(controller->IsMessageOn());
    // The no-response box appears only after the spinner's 0.2 s closing, which is why no message
    // is on in between.
    StepSeconds(0.2);
    EXPECT_FALSE(spinner);
    MessageDialog* box = Current();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type, MessageBoxType::Single);
    EXPECT_EQ(box->comment->text, "No response came back. Please check your connection and try again.");
    WaitShown();
    Press(box->button1.Get());
    EXPECT_EQ(noResponse, 1);
    // The stored callback is cleared once used, so a later box can't run it again.
    EXPECT_EQ(controller->noresponseCallback, nullptr);
}

TEST_F(SpinnerTest, AReplacedSpinnersTimeOutClosesTheBoxThatReplacedIt) {
    ShowSpinner();
    StepSeconds(5);
    int ran = 0;
    controller->ShowMessage(MessageBoxType::Double, "Something else", [&] { ++ran; });
    engine::Handle<MessageDialog> replacing = engine::HandleTo(Current());
    // 5 s and 15 s make 20 s from the spinner's start. Showing another box doesn't disarm the
    // time-out, which acts on whichever box is current.
    StepSeconds(15);
    EXPECT_FALSE(controller->IsMessageOn()); // 20 s after the spinner: the replacing box closes
    StepSeconds(0.2);
    EXPECT_FALSE(replacing);
    ASSERT_TRUE(controller->IsMessageOn());
    EXPECT_EQ(Current()->Type, MessageBoxType::Single);
    WaitShown();
    Press(Current()->button1.Get());
    EXPECT_EQ(noResponse, 1);
    // Closing by time-out is not a button press, so the replaced box's own callback stays unrun.
    EXPECT_EQ(ran, 0);
}

TEST_F(SpinnerTest, TimeOutWithNoBoxCurrentOnlyFadesTheOverlay) {
    ShowSpinner();
    StepSeconds(1);
    controller->CloseMessage();
    // Runs to 20.5 s, past the time-out. With no box to close, no no-response box follows and its
    // callback never runs.
    StepSeconds(19.5);
    EXPECT_FALSE(controller->IsMessageOn());
    EXPECT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_EQ(noResponse, 0);
}

TEST_F(SpinnerTest, CancelledTimeOutNeverFires) {
    ShowSpinner();
    ShowSpinner(); // two armed
    // Each spinner arms its own time-out, so one cancel has to stop both; one left running would
    // have replaced the text within the 21 s.
    controller->CancelSpinnerSchedule();
    StepSeconds(21);
    EXPECT_EQ(Current()->comment->text, "Loading...");
}

} // namespace
