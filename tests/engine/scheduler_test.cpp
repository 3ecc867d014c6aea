// Delayed calls, repeating calls and stepwise tasks, and how they end with their owners.
#include <vector>

#include "engine/core/Task.h"
#include "tests/support/RuntimeFixture.h"

using engine::Component;
using engine::Object;

namespace {

// Schedules calls and coroutine tasks on a component and moves the clock forward frame by frame to
// see when they run. A Step is 1/60 s, so a delay of 0.5 s falls due on the 30th. The tests count
// runs in local variables that the scheduled work reaches by reference or pointer, and end that
// work by cancelling, stopping, deactivating or destroying. PendingCalls and RunningTasks then
// show that the scheduler has dropped it.
class SchedulerTest : public testing_support::RuntimeFixture {
protected:
    Component* owner = rt.CreateObject("owner")->AddComponent<Component>();
};

TEST_F(SchedulerTest, DelayedCallRunsOnceWhenDueAndCanBeCancelled) {
    int ran = 0, cancelled = 0;
    owner->Invoke(0.5, [&] { ++ran; });
    const engine::CallId id = owner->Invoke(0.5, [&] { ++cancelled; });
    owner->CancelInvoke(id);
    Step(29); // 0.483 s
    EXPECT_EQ(ran, 0);
    Step(); // 0.5 s
    EXPECT_EQ(ran, 1);
    StepSeconds(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsIntervalUntilCancelled) {
    int ticks = 0;
    owner->InvokeRepeating(0.25, 0.25, [&] { ++ticks; });
    StepSeconds(1.01);
    // Due at 0.25, 0.5, 0.75 and 1.0 s; the extra 0.01 s leaves room for rounding, and the next
    // call would come at 1.25 s.
    EXPECT_EQ(ticks, 4);
    owner->CancelInvoke();
    StepSeconds(1);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SchedulerTest, CallsAreDroppedWithTheirOwner) {
    int ran = 0;
    owner->Invoke(0.1, [&] { ++ran; });
    rt.Destroy(&owner->GetObject());
    StepSeconds(0.5);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(rt.GetScheduler().PendingCalls(), 0u);
}

// The counter tells how far the task has come: 1 up to the wait, 2 after it, 3 a frame later. The
// body starts in StartCoroutine and not in the call to Count, so a refused start leaves the
// counter at 0. The int must outlive the task, which keeps its address.
engine::Task Count(int* counter, double wait) {
    ++*counter; // runs at once, up to the first wait
    co_await engine::WaitSeconds{wait};
    ++*counter;
    co_await engine::NextFrame{};
    ++*counter;
}

TEST_F(SchedulerTest, TaskRunsToItsFirstWaitAtOnceThenResumesWhenDue) {
    int counter = 0;
    owner->StartCoroutine(Count(&counter, 0.5));
    EXPECT_EQ(counter, 1);
    Step(29);
    EXPECT_EQ(counter, 1);
    Step();
    EXPECT_EQ(counter, 2);
    Step();
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(rt.GetScheduler().RunningTasks(), 0u);
}

TEST_F(SchedulerTest, NextFrameWaitResumesInTheFollowingFrameNotTheCurrentOne) {
    struct Starter : Component {
        int* counter;
        void Update() override {
            // Starts a single task; without the test on the frame count a new one would start in
            // each Update and push the counter further.
            if (GetRuntime().GetTime().FrameCount() == 1) StartCoroutine(Count(counter, 0));
        }
    };
    int counter = 0;
    rt.CreateObject("s")->AddComponent<Starter>()->counter = &counter;
    Step(); // frame 1: started in Update, waits 0 s
    EXPECT_EQ(counter, 1);
    Step(); // frame 2: the zero wait is over
    EXPECT_EQ(counter, 2);
    Step();
    EXPECT_EQ(counter, 3);
}

TEST_F(SchedulerTest, TaskEndsWhenItsObjectIsDeactivatedEvenIfReactivatedAtOnce) {
    int counter = 0;
    owner->StartCoroutine(Count(&counter, 0.1));
    owner->GetObject().SetActive(false);
    // A scheduler that looked at the active state once a frame would miss this change, so the task
    // has to end on deactivation itself.
    owner->GetObject().SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(rt.GetScheduler().RunningTasks(), 0u);
}

TEST_F(SchedulerTest, TaskEndsWithItsOwnerAndByStop) {
    int a = 0, b = 0;
    Object* other = rt.CreateObject("other");
    auto* second = other->AddComponent<Component>();
    owner->StartCoroutine(Count(&a, 0.1));
    const engine::TaskId id = second->StartCoroutine(Count(&b, 0.1));
    rt.Destroy(&owner->GetObject());
    second->StopCoroutine(id);
    StepSeconds(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, TaskOnAnInactiveObjectDoesNotStart) {
    int counter = 0;
    owner->GetObject().SetActive(false);
    // An id of 0 means that no task was started.
    EXPECT_EQ(owner->StartCoroutine(Count(&counter, 0)), 0u);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(SchedulerTest, TaskMayStopItselfAndDestroyItsOwner) {
    struct SelfStopper : Component {
        engine::TaskId id = 0;
        int after = 0;
        engine::Task Run() {
            // This wait lets StartCoroutine return so that its id can be stored; without it the
            // task would stop id 0.
            co_await engine::NextFrame{};
            StopCoroutine(id);
            GetRuntime().Destroy(&GetObject());
            ++after; // still runs to the next suspension point safely
            co_await engine::NextFrame{};
            ++after;
        }
    };
    auto* s = rt.CreateObject("s")->AddComponent<SelfStopper>();
    s->id = s->StartCoroutine(s->Run());
    Step(3);
    // The component is destroyed by now, so its fields can't be read and the scheduler's count is
    // checked instead.
    EXPECT_EQ(rt.GetScheduler().RunningTasks(), 0u);
}

TEST_F(SchedulerTest, NextWorkTellsAnIdleLoopHowLongItMaySleep) {
    Step(); // let the owner's first run pass
    EXPECT_EQ(rt.SecondsUntilNextWork(), std::nullopt);
    owner->Invoke(2.0, [] {});
    ASSERT_TRUE(rt.SecondsUntilNextWork());
    EXPECT_NEAR(*rt.SecondsUntilNextWork(), 2.0, 1e-9);
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseMove, {3, 3}});
    // Waiting input needs a frame now, so it outweighs the call due in 2 s.
    EXPECT_EQ(rt.SecondsUntilNextWork(), 0.0);
}

// What moves by the frames' deltas asks for each next frame itself; a request holds for one
// frame, wherever in the frame (or outside one) it is made, and an idle loop sleeps after it.
TEST_F(SchedulerTest, AFrameAskedForKeepsAnIdleLoopAwakeForTheNextFrameOnly) {
    struct Glide : Component {
        double left = 0.24; // seconds still to move
        int frames = 0;
        void Update() override {
            if (left <= 0) return;
            ++frames;
            left -= GetRuntime().GetTime().DeltaTime();
            GetRuntime().RequestFrame();
        }
    };
    Step(); // the owner's first run
    auto* glide = rt.CreateObject("glide")->AddComponent<Glide>();
    // A loop that runs a frame only while one is due: the glide gets every frame it needs.
    for (int i = 0; i < 100 && rt.SecondsUntilNextWork() == 0.0; ++i)
        Step();
    EXPECT_LE(glide->left, 0);
    EXPECT_EQ(glide->frames, 15); // 0.24 s of 1/60 s frames
    EXPECT_EQ(rt.SecondsUntilNextWork(), std::nullopt) << "it sleeps once the glide has stopped";

    // Asked outside a frame: the next frame, and no more.
    rt.RequestFrame();
    EXPECT_EQ(rt.SecondsUntilNextWork(), 0.0);
    Step();
    EXPECT_EQ(rt.SecondsUntilNextWork(), std::nullopt);
    // Asked from a delayed call, which runs after the steps: the frame after the call's.
    owner->Invoke(0, [&] { rt.RequestFrame(); });
    Step();
    EXPECT_EQ(rt.SecondsUntilNextWork(), 0.0);
    Step();
    EXPECT_EQ(rt.SecondsUntilNextWork(), std::nullopt);
}

} // namespace
