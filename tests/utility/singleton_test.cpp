// The generic single-instance bases: find-or-create keeps alive and initialises once; find-only
// creates nothing.
#include "utility/singleton/Singleton.h"

#include "tests/support/RuntimeFixture.h"

namespace {

// The counter and the two tests together tell a made object from an adopted one: 1 when Instance()
// had to create it, 0 when it found one already in the scene.
struct Created : Orvik::Singleton::SingletonInstance<Created> {
    int initialized = 0;
    void Initialize() override {
        SingletonInstance::Initialize();
        ++initialized;
    }
};

struct Found : Orvik::Singleton::TinySingletonInstance<Found> {};

class SingletonTest : public testing_support::RuntimeFixture {};

TEST_F(SingletonTest, FindOrCreateMakesOneKeptAliveObjectAndInitialisesItOnce) {
    // The scene builds nothing, so the single Created counted after the load is the object carried
    // over, not one the scene made.
    rt.RegisterScene("Next", [](engine::Runtime&) {});
    Created* first = Created::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().Name(), "Created");
    EXPECT_EQ(Created::Instance(), first);
    EXPECT_EQ(first->initialized, 1);
    EXPECT_TRUE(log.Contains("Orv:: Initialize Created..."));
    rt.LoadScene("Next");
    Step();
    EXPECT_EQ(Created::Instance(), first); // survived the load
    EXPECT_EQ(rt.FindObjectsOfType<Created>().size(), 1u);
}

TEST_F(SingletonTest, FindOrCreateAdoptsAnExistingObjectWithoutInitialising) {
    auto* existing = rt.CreateObject("Created")->AddComponent<Created>();
    EXPECT_EQ(Created::Instance(), existing);
    EXPECT_EQ(existing->initialized, 0);
    EXPECT_TRUE(rt.IsKeptAlive(&existing->GetObject()));
}

TEST_F(SingletonTest, FindOnlyReturnsNothingAndLeavesNothingBehind) {
    EXPECT_EQ(Found::Instance(), nullptr);
    EXPECT_TRUE(rt.Roots().empty());
    // The component is there but its object is called "Other", so the lookup must go by the
    // object's name and not by the component's type alone.
    rt.CreateObject("Other")->AddComponent<Found>(); // wrong name: not found
    EXPECT_EQ(Found::Instance(), nullptr);
    auto* named = rt.CreateObject("Found")->AddComponent<Found>();
    EXPECT_EQ(Found::Instance(), named);
    EXPECT_FALSE(rt.IsKeptAlive(&named->GetObject()));
    // No step runs between the destroy and the next lookup, so the component must count as absent
    // from the moment of the call.
    rt.Destroy(&named->GetObject());
    EXPECT_EQ(Found::Instance(), nullptr); // a destroyed component counts as absent
}

} // namespace
