// Scenes load at the end of the frame and keep the kept-alive set; templates build fresh trees.
#include "engine/core/Template.h"
#include "engine/scene2d/Camera.h"
#include "tests/support/RuntimeFixture.h"

using engine::Component;
using engine::Object;

namespace {

// Loads scenes, instantiates templates and looks up the main camera on the fixture's runtime, then
// checks which objects are left. The builders registered in SetUp tag their object with a Marker
// of value 1 or 2, so a test can tell from the number which scene it is looking at. Marker copies
// its value in Awake, which shows whether the builder's assignments came first. LoadScene and
// Destroy are checked after a Step, LoadSceneNow and DestroyImmediate straight away.
class Marker : public Component {
public:
    int value = 0;
    // Stays at -1 until Awake has run, a number that no builder here assigns.
    int valueSeenInAwake = -1;

protected:
    void Awake() override { valueSeenInAwake = value; }
};

class SceneTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        rt.RegisterScene("MainScene", [](engine::Runtime& r) { r.CreateObject("title")->AddComponent<Marker>()->value = 1; });
        rt.RegisterScene("PlayScene", [](engine::Runtime& r) { r.CreateObject("board")->AddComponent<Marker>()->value = 2; });
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndKeepsTheKeptAliveSet) {
    rt.LoadSceneNow("MainScene");
    Object* managers = rt.CreateObject("managers");
    Object* child = rt.CreateObject("AdMobManager", managers);
    rt.KeepAlive(child); // marking a child keeps its root
    EXPECT_TRUE(rt.IsKeptAlive(managers));
    Object* loose = rt.CreateObject("loose");
    engine::Handle<Object> looseHandle = loose->GetHandle();

    rt.LoadScene("PlayScene");
    EXPECT_EQ(rt.ActiveSceneName(), "MainScene"); // not before the frame ends
    EXPECT_NE(rt.Find("title"), nullptr);
    Step();
    EXPECT_EQ(rt.ActiveSceneName(), "PlayScene");
    EXPECT_EQ(rt.Find("title"), nullptr);
    EXPECT_FALSE(looseHandle);
    EXPECT_EQ(rt.Find("managers"), managers);
    EXPECT_EQ(rt.Find("AdMobManager"), child);
    // The kept-alive tree has no Marker, so the one found belongs to the new scene's board.
    ASSERT_NE(rt.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(rt.FindObjectOfType<Marker>()->value, 2);
}

TEST_F(SceneTest, SceneObjectsHaveTheirFieldsBeforeTheirFirstStep) {
    rt.LoadSceneNow("PlayScene");
    // The builder assigns value after AddComponent has returned, so reading 2 means that Awake
    // waited for the builder.
    EXPECT_EQ(rt.FindObjectOfType<Marker>()->valueSeenInAwake, 2);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    rt.LoadSceneNow("MainScene");
    rt.LoadScene("Nowhere");
    Step();
    EXPECT_EQ(rt.ActiveSceneName(), "MainScene");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneTest, EachInstantiationBuildsAFreshWiredTree) {
    engine::Template tpl{"Box", [](engine::Runtime& r, Object* parent) {
                             Object* root = r.CreateObject("Box", parent);
                             Object* label = r.CreateObject("Label", root);
                             auto* m = root->AddComponent<Marker>();
                             m->value = 7;
                             label->AddComponent<Marker>()->value = 8;
                             return root;
                         }};
    Object* holder = rt.CreateObject("holder");
    Object* a = rt.Instantiate(tpl, holder);
    Object* b = rt.Instantiate(tpl, holder);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->Parent(), holder);
    EXPECT_EQ(a->GetComponent<Marker>()->valueSeenInAwake, 7);
    EXPECT_EQ(b->FindChild("Label")->GetComponent<Marker>()->valueSeenInAwake, 8);
    rt.Destroy(a);
    Step();
    // Two boxes were made under holder; with a gone at the end of the frame, b is left.
    EXPECT_EQ(holder->Children().size(), 1u);
    EXPECT_EQ(rt.Instantiate(engine::Template{"Empty", nullptr}), nullptr);
    EXPECT_TRUE(log.Contains("Empty"));
}

} // namespace

// The main camera is remembered between scene changes, never past one.
TEST_F(SceneTest, TheMainCameraFollowsCamerasComingAndGoing) {
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    auto* first = rt.CreateObject("first")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), first);
    Object* holder = rt.CreateObject("holder");
    rt.DestroyImmediate(&first->GetObject());
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    // No object is created here: a component added to an existing object must also refresh the
    // remembered camera.
    auto* second = holder->AddComponent<engine::Camera>();
    auto* third = rt.CreateObject("third")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), second);
    holder->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), third);
    holder->SetActive(true);
    // The camera switched on last was already third before this, so coming back in front shows
    // that the choice doesn't go by the latest activation alone.
    EXPECT_EQ(engine::Camera::Main(), second);
    rt.LoadSceneNow("MainScene");
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}
