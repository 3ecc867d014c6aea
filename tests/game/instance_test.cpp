// Per-class instance access: one search while the component lives, a new search after it goes,
// a miss remembered only until the scene changes, kept-alive classes surviving scene loads, and
// calls skipped with a log line when absent.
#include "game/core/Instance.h"

#include "tests/support/RuntimeFixture.h"

namespace {

struct SceneManagerLike : engine::Component, Brisvan::SingleInstance<SceneManagerLike> {
    int calls = 0;
};
struct KeptLike : engine::Component, Brisvan::SingleInstance<KeptLike, Brisvan::Lifetime::KeptAlive> {};

class InstanceTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        rt.RegisterScene("A", [](engine::Runtime& r) { r.CreateObject("m")->AddComponent<SceneManagerLike>(); });
        rt.RegisterScene("Empty", [](engine::Runtime&) {});
    }
};

TEST_F(InstanceTest, SceneBoundAccessorFindsTheCopyOfEachScene) {
    rt.LoadSceneNow("A");
    SceneManagerLike* first = SceneManagerLike::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneManagerLike::Instance(), first);
    EXPECT_FALSE(rt.IsKeptAlive(&first->GetObject()));
    engine::Handle<SceneManagerLike> firstHandle = engine::HandleTo(first);
    rt.LoadSceneNow("A");
    EXPECT_FALSE(firstHandle);
    SceneManagerLike* second = SceneManagerLike::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, rt.FindObjectOfType<SceneManagerLike>());
    rt.LoadSceneNow("Empty");
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
}

// A remembered miss must never hide a component that has since become findable.
TEST_F(InstanceTest, AMissIsSearchedAgainOnceTheSceneChanges) {
    engine::Object* holder = rt.CreateObject("holder");
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr); // the same scene: the miss holds
    auto* added = holder->AddComponent<SceneManagerLike>();
    EXPECT_EQ(SceneManagerLike::Instance(), added);

    rt.DestroyImmediate(holder);
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
    // Switched on: the object itself, or a parent of an object holding one.
    engine::Object* parent = rt.CreateObject("parent");
    engine::Object* child = rt.CreateObject("child", parent);
    auto* nested = child->AddComponent<SceneManagerLike>();
    parent->SetActive(false);
    rt.Frame(0.016);
    engine::Handle<SceneManagerLike> was = engine::HandleTo(nested);
    rt.Destroy(nested); // gone, and the inactive copy below is not findable
    rt.Frame(0.016);
    auto* hidden = child->AddComponent<SceneManagerLike>();
    hidden->SetEnabled(false); // switched off too, so switching its object on starts nothing
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(SceneManagerLike::Instance(), hidden);
    EXPECT_FALSE(was);

    // A runtime made afterwards is searched afresh, whatever its own count of changes.
    rt.DestroyImmediate(parent);
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
    engine::Runtime other;
    other.CreateObject("m")->AddComponent<SceneManagerLike>();
    EXPECT_NE(SceneManagerLike::Instance(), nullptr);
}

TEST_F(InstanceTest, KeptAliveAccessorMarksItsObjectOnFirstFind) {
    auto* kept = rt.CreateObject("k")->AddComponent<KeptLike>();
    EXPECT_FALSE(rt.IsKeptAlive(&kept->GetObject()));
    EXPECT_EQ(KeptLike::Instance(), kept);
    EXPECT_TRUE(rt.IsKeptAlive(&kept->GetObject()));
    rt.LoadSceneNow("Empty");
    EXPECT_EQ(KeptLike::Instance(), kept);
}

TEST_F(InstanceTest, CallThroughAMissingInstanceIsSkippedWithOneLogLine) {
    int ran = 0;
    Brisvan::WithInstance<SceneManagerLike>([&](SceneManagerLike&) { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("SceneManagerLike"));
    EXPECT_EQ(Brisvan::WithInstanceOr<SceneManagerLike>(-1, [](SceneManagerLike& m) { return m.calls; }), -1);

    rt.LoadSceneNow("A");
    Brisvan::WithInstance<SceneManagerLike>([&](SceneManagerLike& m) { ran = ++m.calls; });
    EXPECT_EQ(ran, 1);
}

} // namespace
