// The lifecycle steps and their timing, weak handles and destruction.
#include <string>
#include <vector>

#include "tests/support/RuntimeFixture.h"

using engine::Component;
using engine::Object;

namespace {

// Records every step into a shared journal as "<tag>.<step>".
class Probe : public Component {
public:
    // Keeps a pointer to the caller's journal and does not own it. The tag tells several probes in
    // one journal apart.
    Probe(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { journal_->push_back(tag_ + "." + step); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

class LifecycleTest : public testing_support::RuntimeFixture {
protected:
    std::vector<std::string> journal;
    // Returns the journal and leaves it empty, so each check sees only the steps since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Steps = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent; Start waits for the next frame and comes just before
// the first Update.
TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndActivatesAtOnceAndStartsNextFrame) {
    Object* o = rt.CreateObject("o");
    o->AddComponent<Probe>(&journal, "p");
    EXPECT_EQ(Take(), (Steps{"p.Awake", "p.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Steps{"p.Start", "p.Update"}));
}

// While the object is inactive, not even Awake runs. The first activation makes up for it, and
// later switching repeats only OnEnable and OnDisable.
TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
    Object* o = rt.CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Probe>(&journal, "p");
    Step();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (Steps{"p.Awake", "p.OnEnable"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Steps{"p.OnDisable", "p.OnEnable"})); // Awake once only
}

TEST_F(LifecycleTest, ActivityFollowsTheHierarchy) {
    Object* parent = rt.CreateObject("parent");
    Object* child = rt.CreateObject("child", parent);
    child->AddComponent<Probe>(&journal, "c");
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Take(), (Steps{"c.OnDisable"}));
    // The child is already inactive through its parent, so clearing its own flag causes no step.
    // It does keep the child off when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty()); // still inactive by its own flag
    child->SetActive(true);
    EXPECT_EQ(Take(), (Steps{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameFirstRunsAtTheStartOfTheNext) {
    Object* o = rt.CreateObject("o");
    struct Spawner : Component {
        std::vector<std::string>* journal;
        Object* target;
        bool done = false;
        void Update() override {
            if (!done) target->AddComponent<Probe>(journal, "late");
            done = true;
        }
    };
    auto* s = o->AddComponent<Spawner>();
    s->journal = &journal;
    // Created after o, so it comes later in the hierarchy. Without a rule holding new components
    // back, the same frame's walk could still reach the late probe.
    s->target = rt.CreateObject("target");
    Step();
    EXPECT_EQ(Take(), (Steps{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Steps{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartUntilEnabled) {
    Object* o = rt.CreateObject("o");
    auto* p = o->AddComponent<Probe>(&journal, "p");
    // AddComponent has already run OnEnable, so switching off here gives an OnDisable even though
    // Start has not run. Start stays owed and follows the next OnEnable.
    p->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Take(), (Steps{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    EXPECT_EQ(rt.SecondsUntilNextWork(), std::nullopt); // nothing pending keeps the loop awake
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Steps{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndReleasesAtTheEndOfTheFrame) {
    Object* parent = rt.CreateObject("parent");
    Object* child = rt.CreateObject("child", parent);
    auto* probe = child->AddComponent<Probe>(&journal, "c");
    Step();
    Take();
    // Taken before the destruction, because the handles have to turn false at the mark, while
    // OnDisable and OnDestroy are still to come.
    engine::Handle<Object> parentHandle = parent->GetHandle();
    engine::Handle<Probe> probeHandle = engine::HandleTo(probe);

    rt.Destroy(parent);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(probeHandle); // the subtree goes with it
    EXPECT_EQ(rt.Find("child"), nullptr);
    EXPECT_EQ(rt.FindObjectOfType<Probe>(), nullptr);
    EXPECT_TRUE(Take().empty()); // steps wait for the sweep
    // Marked objects no longer count as live, even though the sweep has not reached them.
    EXPECT_EQ(rt.LiveObjectCount(), 0u);

    Step();
    EXPECT_EQ(Take(), (Steps{"c.OnDisable", "c.OnDestroy"})); // no Update after the mark
    EXPECT_TRUE(rt.Roots().empty());
}

TEST_F(LifecycleTest, DestroyDuringUpdateSkipsTheVictimsStepThatFrame) {
    Object* a = rt.CreateObject("a");
    Object* b = rt.CreateObject("b");
    // Its object comes before b in the hierarchy, so b is marked before its own update is due. The
    // expected list still has b.Start, which shows that Start runs for all objects before the
    // first Update.
    struct Killer : Component {
        Object* victim = nullptr;
        void Update() override { GetRuntime().Destroy(victim); }
    };
    a->AddComponent<Killer>()->victim = b;
    b->AddComponent<Probe>(&journal, "b");
    Step();
    EXPECT_EQ(Take(), (Steps{"b.Awake", "b.OnEnable", "b.Start", "b.OnDisable", "b.OnDestroy"}));
}

// Only classes with a per-frame step of their own are stepped: one inherited from a base class
// counts, so does a final class's.
struct Quiet : Component {};
// Overrides no step itself; its Update is Probe's. The using line passes on the constructor that
// takes journal and tag.
struct QuietOfProbe : Probe {
    using Probe::Probe;
};
struct FinalProbe final : Probe {
    using Probe::Probe;
};
// Settled at compile time. Probe's Update is protected, and the trait has to see it all the same.
static_assert(!engine::StepsEachFrame<Quiet>::value);
static_assert(engine::StepsEachFrame<Probe>::value);

TEST_F(LifecycleTest, AStepInheritedFromABaseRunsEveryFrame) {
    Object* o = rt.CreateObject("o");
    o->AddComponent<Quiet>();
    o->AddComponent<QuietOfProbe>(&journal, "inherited");
    o->AddComponent<FinalProbe>(&journal, "final");
    Step();
    Take();
    Step();
    EXPECT_EQ(Take(), (Steps{"inherited.Update", "final.Update"}));
}

TEST_F(LifecycleTest, DestroyImmediateRunsStepsAndLeavesTheHierarchyNow) {
    Object* parent = rt.CreateObject("parent");
    Object* child = rt.CreateObject("child", parent);
    child->AddComponent<Probe>(&journal, "c");
    Take();
    rt.DestroyImmediate(child);
    EXPECT_EQ(Take(), (Steps{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(parent->Children().empty());
    // A later frame must not run the steps of the destroyed child a second time.
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Object* o = rt.CreateObject("o");
    auto* p = o->AddComponent<Probe>(&journal, "p");
    Take();
    // Destroying a component runs its OnDisable and OnDestroy at once, unlike destroying an
    // object, which leaves them to the sweep. GetComponent stops finding it immediately; the list
    // of components is checked only after a frame.
    rt.Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Take(), (Steps{"p.OnDisable", "p.OnDestroy"}));
    Step();
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(rt.Find("o"), o);
}

TEST_F(LifecycleTest, BuildBatchHoldsStepsUntilEveryFieldIsSet) {
    Object* o = nullptr;
    {
        // Holds back Awake and OnEnable until the end of this scope. They then run object by
        // object, the parent's before the child's, so fields set inside the scope are in place
        // when Awake reads them.
        engine::Runtime::BuildBatch batch(rt);
        o = rt.CreateObject("o");
        o->AddComponent<Probe>(&journal, "first");
        rt.CreateObject("child", o)->AddComponent<Probe>(&journal, "second");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(Take(), (Steps{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, FindSkipsInactiveAndDestroyedObjects) {
    Object* hidden = rt.CreateObject("x");
    hidden->AddComponent<Probe>(&journal, "hidden");
    hidden->SetActive(false);
    Object* gone = rt.CreateObject("x");
    gone->AddComponent<Probe>(&journal, "gone");
    // Only marked, since no frame follows: the lookups have to skip it before the sweep. All three
    // objects share the name "x", so a wrong match would show.
    rt.Destroy(gone);
    EXPECT_EQ(rt.Find("x"), nullptr);
    EXPECT_EQ(rt.FindObjectOfType<Probe>(), nullptr);
    Object* live = rt.CreateObject("x");
    auto* p = live->AddComponent<Probe>(&journal, "live");
    EXPECT_EQ(rt.Find("x"), live);
    EXPECT_EQ(rt.FindObjectOfType<Probe>(), p);
}

TEST_F(LifecycleTest, ChildPathsAndReparenting) {
    Object* root = rt.CreateObject("root");
    Object* a = rt.CreateObject("a", root);
    Object* b = rt.CreateObject("b", a);
    EXPECT_EQ(root->FindChild("a/b"), b);
    EXPECT_EQ(root->FindChild("a/c"), nullptr);
    root->transform.localPosition = {10, 0};
    a->transform.localPosition = {1, 2};
    // With true the world position is kept: (10,0) from root plus (1,2) from a is (11,2,0), even
    // though b no longer has a parent. b joins the end of the root list.
    b->SetParent(nullptr, true);
    EXPECT_EQ(b->transform.Position(), (engine::Vec3{11, 2, 0}));
    EXPECT_EQ(rt.Roots().back(), b);
    // FindChild gives null for an unknown name, so this asks for no parent, which root already
    // has.
    root->SetParent(b->FindChild("nothing")); // null parent: stays a root
    a->SetParent(a);                          // cycles are refused
    EXPECT_EQ(a->Parent(), root);
}

} // namespace
