// The row layout: centres s apart and symmetric about world x = 0 whatever the group's own x, at
// the group's height, each element keeping its own depth; and the tile row kept under the title's
// layout on windows of other shapes.
#include <vector>

#include "content/ui/RowFit.h"
#include "content/ui/TileRowTemplate.h"
#include "game/ui/HorizontalGroup.h"
#include "game/ui/LayoutElm.h"
#include "tests/content/ui/WidgetFixture.h"

namespace {

using namespace Brisvan;

class RowLayoutTest : public widgets_test::WidgetFixture {};

TEST_F(RowLayoutTest, ElementsAreCentredOnTheWorldAxisAtTheGroupsHeight) {
    struct Case {
        int count;
        float size;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {1, 1, {0}},
        {3, 1, {-1, 0, 1}},
        {4, 1, {-1.5f, -0.5f, 0.5f, 1.5f}},
        {3, 1.5f, {-1.5f, 0, 1.5f}},
        {4, 0.5f, {-0.75f, -0.25f, 0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " elements of " << c.size);
        engine::Object* groupObject = rt.CreateObject("Row");
        groupObject->transform.localPosition = {3, 2, 0.5f}; // its own x does not enter
        auto* group = groupObject->AddComponent<HorizontalGroup>();
        group->elementSize = c.size;
        for (int i = 0; i < c.count; ++i) {
            engine::Object* e = rt.CreateObject("Element", groupObject);
            e->transform.localPosition = {7, -4, 0.25f * static_cast<float>(i)};
            group->elements.push_back(engine::HandleTo(e->AddComponent<LayoutElm>()));
        }
        group->Init();
        for (int i = 0; i < c.count; ++i) {
            const engine::Transform& t = group->elements[static_cast<std::size_t>(i)]->GetTransform();
            EXPECT_NEAR(t.Position().x, c.xs[static_cast<std::size_t>(i)], 1e-5);
            EXPECT_NEAR(t.Position().y, 2, 1e-5);
            EXPECT_NEAR(t.Position().z, 0.5f + 0.25f * static_cast<float>(i), 1e-5) << "its own depth stays";
            EXPECT_EQ(t.localScale, (engine::Vec3{c.size, c.size, c.size}));
        }
        rt.Destroy(groupObject);
        Step();
    }
}

TEST_F(RowLayoutTest, TheTileRowStaysUnderTheTitleOnWindowsOfOtherShapes) {
    engine::Object* row = rt.Instantiate(TileRowTemplate(), nullptr);
    Step(2);
    auto* group = row->GetComponent<HorizontalGroup>();
    ASSERT_EQ(group->elements.size(), 5u);
    // 540 x 960 with a camera 5 units high each way: 0.5 screen pixels per reference pixel and
    // 96 pixels per unit; the row's centre 760 reference pixels below the top is 380 px down.
    EXPECT_NEAR(group->ElementSize(), 150 * 0.5f / 96, 1e-4);
    EXPECT_NEAR(row->transform.Position().y, (480 - 380) / 96.0f, 1e-4);
    EXPECT_NEAR(group->elements[0]->GetTransform().Position().x, -2 * group->ElementSize(), 1e-4);

    // A taller phone: the layout scales by the width, the world by the height, and the row keeps
    // its distance from the middle (200 reference pixels above it, 100 px), as the title does.
    rt.SetScreenSize({540, 1400});
    Step();
    EXPECT_NEAR(group->ElementSize(), 75 * 10 / 1400.0f, 1e-4);
    EXPECT_NEAR(row->transform.Position().y, 100 * 10 / 1400.0f, 1e-4);

    camera->orthographicSize = 4; // the camera moving in is followed too
    Step();
    EXPECT_NEAR(group->ElementSize(), 75 * 8 / 1400.0f, 1e-4);
}

} // namespace
