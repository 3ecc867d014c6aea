// The 2D point query: which box colliders lie under a world point, and in which order.
#include <string>
#include <vector>

#include "engine/scene2d/BoxCollider2D.h"
#include "engine/scene2d/Physics2D.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::Object;
using engine::Physics2D;
using engine::Vec2;

class Physics2DTest : public testing_support::RuntimeFixture {
protected:
    // With no parent the box becomes a root. At the default size and no offset it reaches half a
    // unit from its object's origin on each side.
    BoxCollider2D* MakeBox(const std::string& name, Object* parent = nullptr, Vec2 size = {1, 1}) {
        auto* box = rt.CreateObject(name, parent)->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    // Keeps the query's order and its repeats: an object with two colliders under the point is
    // named twice.
    std::vector<std::string> HitNames(Vec2 world) {
        std::vector<std::string> names;
        for (BoxCollider2D* c : Physics2D::OverlapPointAll(rt, world))
            names.push_back(c->GetObject().Name());
        return names;
    }
};

TEST_F(Physics2DTest, OverlappingCollidersComeInHierarchyOrder) {
    // Created in another order than the hierarchy ends up in.
    MakeBox("C");
    Object* a = &MakeBox("A")->GetObject();
    Object* b = &MakeBox("B1")->GetObject();
    b->SetParent(a);
    MakeBox("B2", a);
    // C was created first, so it is still the front root here; moving it to the end leaves the
    // roots as A, C.
    rt.Roots().front()->SetAsLastSibling(); // C after A
    // The second box on B1 spans x from -0.3 to 0.7, so it also holds the query point and B1 shows
    // up twice in a row.
    b->AddComponent<BoxCollider2D>()->offset = {0.2f, 0};
    EXPECT_EQ(HitNames({0.1f, 0.1f}), (std::vector<std::string>{"A", "B1", "B1", "B2", "C"}));
    // Names cannot tell the two B1 hits apart, so the pointer check pins the later hit to the
    // component added later.
    EXPECT_EQ(Physics2D::OverlapPointAll(rt, {0.1f, 0.1f})[2], b->GetComponents<BoxCollider2D>()[1]);
    EXPECT_TRUE(HitNames({3, 3}).empty());
}

TEST_F(Physics2DTest, BoxesTurnAndScaleWithTheirObjects) {
    const struct {
        const char* what;
        Vec2 position;
        float degrees;
        Vec2 parentScale, scale, size, offset;
        Vec2 inside, outside;
    } cases[] = {
        {"plain, edge included", {0, 0}, 0, {1, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0.5f}, {1.01f, 0}},
        {"moved", {5, -2}, 0, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {5.4f, -2.4f}, {0.1f, 0.1f}},
        {"offset", {0, 0}, 0, {1, 1}, {1, 1}, {1, 1}, {2, 0}, {2.4f, 0}, {0, 0}},
        {"turned a quarter", {0, 0}, 90, {1, 1}, {1, 1}, {2, 0.5f}, {0, 0}, {0, 0.9f}, {0.9f, 0}},
        {"turned 45 degrees", {5, 5}, 45, {1, 1}, {1, 1}, {2, 2}, {0, 0}, {6.3f, 5}, {5.9f, 5.9f}},
        {"turned offset", {0, 0}, 90, {1, 1}, {1, 1}, {1, 1}, {2, 0}, {0, 2.4f}, {2, 0}},
        {"scaled by the parent", {0, 0}, 0, {3, 3}, {1, 1}, {1, 1}, {1, 0}, {4.4f, 1.4f}, {1.4f, 0}},
        {"stretched", {0, 0}, 0, {1, 1}, {4, 0.5f}, {1, 1}, {0, 0}, {1.9f, 0.2f}, {0, 0.3f}},
        {"mirrored", {0, 0}, 0, {1, 1}, {-1, 1}, {1, 1}, {1, 0}, {-1, 0}, {1, 0}},
    };
    // Two rows worked out: turned 45 degrees, the 2 x 2 box reaches 1.41 along x, so 1.3 is
    // inside, but only 1 along the diagonal, so (0.9, 0.9) at 1.27 is outside. Scaled by the
    // parent, the offset of 1 and half size of 0.5 triple, giving x from 1.5 to 4.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Walks a copy, since destroying a root changes the list of roots.
        for (Object* root : std::vector<Object*>(rt.Roots()))
            rt.DestroyImmediate(root);
        Object* parent = rt.CreateObject("Parent");
        parent->transform.localScale = {c.parentScale.x, c.parentScale.y, 1};
        BoxCollider2D* box = MakeBox("Box", parent, c.size);
        box->offset = c.offset;
        auto& t = box->GetTransform();
        // The parent's scale multiplies the local position, so dividing by it first lets the table
        // give positions in world units.
        t.localPosition = {c.position.x / c.parentScale.x, c.position.y / c.parentScale.y, 0};
        t.localEulerAngles.z = c.degrees;
        t.localScale = {c.scale.x, c.scale.y, 1};
        EXPECT_EQ(HitNames(c.inside), std::vector<std::string>{"Box"});
        EXPECT_TRUE(HitNames(c.outside).empty());
    }
}

TEST_F(Physics2DTest, SkipsWhatIsNotLiveActiveAndEnabled) {
    MakeBox("Hit");
    MakeBox("Inactive")->GetObject().SetActive(false);
    Object* off = rt.CreateObject("OffParent");
    off->SetActive(false);
    MakeBox("UnderInactive", off);
    MakeBox("Disabled")->SetEnabled(false);
    // No frame runs between this call and the query, so a requested destruction has to count at
    // once, for an object and for a single component.
    rt.Destroy(&MakeBox("Destroyed")->GetObject());
    Object* removed = &MakeBox("ComponentRemoved")->GetObject();
    rt.Destroy(removed->GetComponent<BoxCollider2D>());
    // Scaled to zero, the box has no area left, and it is not hit even though the query point is
    // exactly where it collapsed.
    MakeBox("Flat")->GetTransform().localScale = {0, 0, 0};
    EXPECT_EQ(HitNames({0, 0}), std::vector<std::string>{"Hit"});
}

// Queries remember where the colliders are between changes of the scene, never past one.
TEST_F(Physics2DTest, QueriesFollowTheSceneBetweenThem) {
    Object* parent = rt.CreateObject("Parent");
    // Querying before there is a collider makes the next check prove that an empty result is not
    // kept once a box is added.
    EXPECT_TRUE(HitNames({0, 0}).empty());
    BoxCollider2D* first = MakeBox("First", parent);
    EXPECT_EQ(HitNames({0, 0}), std::vector<std::string>{"First"});
    parent->SetActive(false);
    EXPECT_TRUE(HitNames({0, 0}).empty());
    parent->SetActive(true);
    first->SetEnabled(false);
    MakeBox("Second");
    EXPECT_EQ(HitNames({0, 0}), std::vector<std::string>{"Second"});
    first->SetEnabled(true);
    // Only the transform changes here, with no object or component added, removed or switched, and
    // the next query must still see it.
    first->GetTransform().localPosition = {5, 0, 0}; // moved, not restructured
    EXPECT_EQ(HitNames({5, 0}), std::vector<std::string>{"First"});
    rt.Destroy(first);
    EXPECT_TRUE(HitNames({5, 0}).empty());
}

TEST_F(Physics2DTest, FindsCollidersOfKeptAliveRoots) {
    Object* kept = rt.CreateObject("Manager");
    MakeBox("Kept", kept);
    rt.KeepAlive(kept);
    MakeBox("OldScene");
    // The scene's content is built by this callback, so NewScene appears when the scene is loaded
    // below, while OldScene goes and the kept root stays in front.
    rt.RegisterScene("Next", [this](engine::Runtime&) { MakeBox("NewScene"); });
    rt.LoadSceneNow("Next");
    EXPECT_EQ(HitNames({0, 0}), (std::vector<std::string>{"Kept", "NewScene"}));
}

} // namespace
