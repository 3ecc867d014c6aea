// The wall-clock loop's timing: real deltas, sleeping only while nothing is due, and the time
// slept reaching the runtime's clock so a delayed call runs on its second.
#include <cmath>
#include <limits>

#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "platform/common/FramePacer.h"
#include "tests/support/RuntimeFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class FramePacerTest : public testing_support::RuntimeFixture {
protected:
    engine::Component* owner = rt.CreateObject("owner")->AddComponent<engine::Component>();
    platform::FramePacer pacer{kFrame};
};

TEST_F(FramePacerTest, FramesGetTheRealTimeBetweenThemAndTheFirstOneAFrame) {
    pacer.RunFrame(rt, 100.0);
    EXPECT_FLOAT_EQ(rt.GetTime().DeltaTime(), static_cast<float>(kFrame));
    pacer.RunFrame(rt, 100.05);
    EXPECT_NEAR(rt.GetTime().DeltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(*pacer.NextFrameAt(), 100.05 + kFrame, 1e-9); // the cap where vsync does not hold
}

TEST_F(FramePacerTest, NothingScheduledMeansSleepUntilInputOrFrames) {
    pacer.RunFrame(rt, 0); // runs the owner's first step
    EXPECT_EQ(pacer.IdleBudget(rt, 0), std::numeric_limits<double>::infinity());
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, {1, 1}});
    EXPECT_EQ(pacer.IdleBudget(rt, 0), 0); // input waits for a frame
}

TEST_F(FramePacerTest, ARunningAnimationKeepsFramesComing) {
    pacer.RunFrame(rt, 0);
    engine::AnimateFloat(
        *owner, [] { return 0.0f; }, [](float) {}, 1.0f, 2.0f);
    EXPECT_EQ(pacer.IdleBudget(rt, 0.001), 0);
}

TEST_F(FramePacerTest, AFrameAskedForIsRunAndTheLoopSleepsAfterIt) {
    pacer.RunFrame(rt, 0);
    rt.RequestFrame();
    EXPECT_EQ(pacer.IdleBudget(rt, 0.001), 0);
    pacer.RunFrame(rt, kFrame);
    EXPECT_EQ(pacer.IdleBudget(rt, kFrame + 0.001), std::numeric_limits<double>::infinity());
}

TEST_F(FramePacerTest, TheSleepEndsWhenTheNextCallIsDueCountingTheFrameItself) {
    pacer.RunFrame(rt, 10.0);
    int ran = 0;
    owner->Invoke(2.0, [&] { ++ran; });
    // 5 ms have passed since the frame began (the frame's own work): the call is 1.995 s away.
    const double budget = pacer.IdleBudget(rt, 10.005);
    EXPECT_NEAR(budget, 1.995, 1e-9);
    pacer.AddSlept(rt, budget);
    pacer.RunFrame(rt, 10.005 + budget);
    EXPECT_EQ(ran, 1);
    // The frame after the sleep got only the time that was not slept, and starts at once.
    EXPECT_NEAR(rt.GetTime().DeltaTime(), 0.005, 1e-6);
    EXPECT_NEAR(rt.GetTime().Now(), kFrame + 2.0, 1e-6);
}

TEST_F(FramePacerTest, ACallDueWithinAFrameIsNotWorthASleep) {
    pacer.RunFrame(rt, 0);
    owner->Invoke(kFrame / 2, [] {});
    EXPECT_EQ(pacer.IdleBudget(rt, 0), 0);
    pacer.AddSlept(rt, 0.5); // a sleep ended early by input: the next frame does not wait for the cap
    EXPECT_FALSE(pacer.NextFrameAt());
}

} // namespace
