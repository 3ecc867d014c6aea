// One frame runs its steps in a fixed order; this pins it.
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Task.h"
#include "tests/support/RuntimeFixture.h"

using engine::Component;
using engine::Object;

namespace {

// Shared by the tests of this file, and reachable from components and callbacks without a capture.
// Entries survive from one test to the next, so a test clears it before the frame whose steps it
// compares.
std::vector<std::string> g_journal;

// Start sets up one piece of each kind of later work: a delayed call, a task and an animation.
// Each writes its own entry, so the journal shows when the frame got to it.
class Recorder : public Component {
protected:
    void Start() override {
        const bool pressed = GetRuntime().GetInput().GetMouseButtonDown(0);
        g_journal.push_back(pressed ? "start(input read)" : "start(no input)");
        // A delay of 0 still does not run inside Start: the call comes later in the same frame,
        // after the updates.
        Invoke(0, [] { g_journal.push_back("delayed call"); });
        StartCoroutine(Steps());
        // Completes in the frame that started it, so its entry follows the delayed call's.
        engine::AnimateFloat(*this, [] { return 0.0f; }, [](float) {}, 1.0f, 0).OnComplete([] {
            g_journal.push_back("animation");
        });
    }
    void Update() override {
        // Only the first update is noted; otherwise the second frame's journal would hold an
        // "update" entry as well.
        if (!updated_) g_journal.push_back("update");
        updated_ = true;
    }

private:
    engine::Task Steps() {
        // The task's only entry comes after this wait, so it belongs to the frame after the one
        // that ran Start.
        co_await engine::NextFrame{};
        g_journal.push_back("task");
    }
    bool updated_ = false;
};

class Doomed : public Component {
protected:
    void OnDestroy() override { g_journal.push_back("destruction"); }
};

class Trigger : public Component {
public:
    bool fired = false;

protected:
    void Update() override {
        if (fired) return;
        fired = true;
        // Destruction and the scene load both wait for the end of this frame.
        GetRuntime().Destroy(GetRuntime().Find("doomed"));
        GetRuntime().LoadScene("Next");
        // Written after both requests on purpose: if either acted at once, its entry would come
        // before this one.
        g_journal.push_back("update asks");
    }
};

TEST(FrameOrder, StepsRunInTheDocumentedOrder) {
    g_journal.clear();
    engine::LogCapture log;
    engine::Runtime rt;
    rt.RegisterScene("Next", [](engine::Runtime&) { g_journal.push_back("scene load"); });
    rt.CreateObject("recorder")->AddComponent<Recorder>();
    rt.CreateObject("doomed")->AddComponent<Doomed>();
    // Pushed before the frame, so "start(input read)" shows that input is taken in before Start
    // runs.
    rt.GetInput().Push({engine::PointerEvent::Kind::MouseDown, {1, 1}});
    rt.Frame(1.0 / 60);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"start(input read)", "update", "delayed call", "animation"}));

    g_journal.clear();
    // Joins between the frames, so its first update falls in the same frame as the recorder's
    // waiting task. That one frame then covers update, task, destruction and scene load.
    rt.CreateObject("trigger")->AddComponent<Trigger>();
    rt.Frame(1.0 / 60);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"update asks", "task", "destruction", "scene load"}));
}

// A delayed call and a task both due in the same later frame: the call runs first.
TEST(FrameOrder, ADueDelayedCallRunsBeforeADueTaskOfTheSameFrame) {
    g_journal.clear();
    engine::Runtime rt;
    struct Both : Component {
        void Start() override {
            // Due half a frame on: in the next frame, with the task's next step.
            Invoke(0.5 / 60, [] { g_journal.push_back("delayed call"); });
            StartCoroutine(Steps());
        }
        engine::Task Steps() {
            co_await engine::NextFrame{};
            g_journal.push_back("task");
        }
    };
    rt.CreateObject("both")->AddComponent<Both>();
    rt.Frame(1.0 / 60);
    // Neither is due in the frame that runs Start. The next one moves time on by 1/60, past the
    // 0.5/60 delay, and also resumes the task.
    EXPECT_TRUE(g_journal.empty());
    rt.Frame(1.0 / 60);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"delayed call", "task"}));
}

TEST(FrameOrder, UpdatesFollowHierarchyOrder) {
    g_journal.clear();
    engine::Runtime rt;
    struct Named : Component {
        std::string tag;
        void Update() override { g_journal.push_back(tag); }
    };
    Object* a = rt.CreateObject("a");
    Object* b = rt.CreateObject("b");
    Object* a1 = rt.CreateObject("a1", a);
    // Components are added in the order b, a1, a, and a1 was created after b. The expected a, a1,
    // b can therefore come only from walking the tree, a parent before its children and those
    // before its next sibling.
    for (auto [o, tag] : {std::pair{b, "b"}, std::pair{a1, "a1"}, std::pair{a, "a"}})
        o->AddComponent<Named>()->tag = tag;
    rt.Frame(1.0 / 60);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a", "a1", "b"}));
}

// The steps of a frame follow whatever changed the hierarchy or its switches since the last one.
TEST(FrameOrder, UpdatesFollowTheHierarchyAsItChangesBetweenFrames) {
    engine::Runtime rt;
    struct Named : Component {
        std::string tag;
        void Update() override { g_journal.push_back(tag); }
    };
    Object* a = rt.CreateObject("a");
    Object* b = rt.CreateObject("b");
    Named* na = a->AddComponent<Named>();
    na->tag = "a";
    b->AddComponent<Named>()->tag = "b";
    // Runs once before any change, so the cases below alter a hierarchy that has already been
    // stepped.
    rt.Frame(1.0 / 60);
    auto frame = [&] {
        g_journal.clear();
        rt.Frame(1.0 / 60);
        return g_journal;
    };
    using Steps = std::vector<std::string>;
    EXPECT_EQ(frame(), (Steps{"a", "b"}));
    a->SetAsLastSibling();
    EXPECT_EQ(frame(), (Steps{"b", "a"}));
    b->SetParent(a);
    EXPECT_EQ(frame(), (Steps{"a", "b"}));
    // Switches off one component only: b is a child of a by now and still updates.
    // SetActive(false) further down silences the whole subtree.
    na->SetEnabled(false);
    EXPECT_EQ(frame(), (Steps{"b"}));
    na->SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(frame(), (Steps{}));
    a->SetActive(true);
    Object* c = rt.CreateObject("c", a);
    c->AddComponent<Named>()->tag = "c";
    EXPECT_EQ(frame(), (Steps{"a", "b", "c"}));
    // Only marks b, yet the next frame already leaves out its update.
    rt.Destroy(b);
    EXPECT_EQ(frame(), (Steps{"a", "c"}));
    rt.DestroyImmediate(c);
    EXPECT_EQ(frame(), (Steps{"a"}));
}

TEST(FrameOrder, DeltaIsClampedButIdleTimeCountsInFull) {
    engine::Runtime rt;
    // Time moves on by the clamped 0.1, not by 3. Idle time skips the clamp, so the end is 0.1 +
    // 2.0 + 1/60.
    rt.Frame(3.0); // a stall
    EXPECT_FLOAT_EQ(rt.GetTime().DeltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(rt.GetTime().Now(), 0.1);
    rt.AddIdleTime(2.0); // the backend slept two seconds with nothing to do
    rt.Frame(1.0 / 60);
    EXPECT_NEAR(rt.GetTime().Now(), 2.1 + 1.0 / 60, 1e-9);
}

} // namespace
