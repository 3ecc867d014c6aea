// Quads cut into triangles: partial fills cover the right part, nine-slices keep their borders.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/QuadMesh.h"

namespace {

using namespace engine;

// Twice the signed area of the triangle the two vectors span; the sign tells which way it winds.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The texture coordinate the mesh gives a point, or nothing when no triangle covers it.
std::optional<Vec2> UvAt(const std::vector<MeshVertex>& mesh, Vec2 p) {
    // The mesh is a plain list of triangles, three vertices each, with no shared indices.
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const MeshVertex &a = mesh[i], &b = mesh[i + 1], &c = mesh[i + 2];
        const float area = Cross(b.position - a.position, c.position - a.position);
        // A triangle with no area covers nothing, and dividing by it below would give no usable
        // weights.
        if (area == 0) continue;
        // The weights say how much each corner counts at p and add up to 1. Dividing by the signed
        // area makes them positive inside for either winding, so mirrored meshes work too.
        const float wa = Cross(b.position - p, c.position - p) / area;
        const float wb = Cross(c.position - p, a.position - p) / area;
        const float wc = 1 - wa - wb;
        // Zero counts as inside, so a point on an edge shared by two triangles is found and takes
        // its coordinate from the first of them.
        if (wa >= 0 && wb >= 0 && wc >= 0)
            return Vec2{a.uv.x * wa + b.uv.x * wb + c.uv.x * wc, a.uv.y * wa + b.uv.y * wb + c.uv.y * wc};
    }
    return std::nullopt;
}

// Adds up absolute areas, so winding does not matter, but overlapping triangles would count twice
// and show up as too large a share.
float Area(const std::vector<MeshVertex>& mesh) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3)
        sum += std::abs(
                   Cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position)) /
               2;
    return sum;
}

// Leaves toScreen at its default, so the tests can look points up in the rectangle's own
// coordinates.
QuadCommand Filled(Rect rect, FillMethod method, float amount) {
    QuadCommand q;
    q.rect = rect;
    q.fillMethod = method;
    q.fillAmount = amount;
    return q;
}

// Runs the code under test on an empty list and checks that it yields whole triangles, which UvAt
// and Area rely on.
std::vector<MeshVertex> Mesh(const QuadCommand& q) {
    std::vector<MeshVertex> out;
    AppendQuadMesh(q, out);
    EXPECT_EQ(out.size() % 3, 0u);
    return out;
}

TEST(QuadMeshTest, FillsCoverTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        float amount;
    };
    // Radial fills at eighths cover exact eighths even on a rectangle that is not square.
    const Case cases[] = {{FillMethod::None, 0.3f},        {FillMethod::Horizontal, 0.3f},
                          {FillMethod::Vertical, 0.7f},    {FillMethod::Radial360, 0.125f},
                          {FillMethod::Radial360, 0.375f}, {FillMethod::Radial360, 0.5f},
                          {FillMethod::Radial360, 0.625f}, {FillMethod::Radial360, 0.875f},
                          {FillMethod::Radial360, 1.0f},   {FillMethod::Horizontal, 0.0f}};
    for (const Case& c : cases) {
        // Without a fill method the amount is ignored and the whole rectangle is covered.
        const float expected = c.method == FillMethod::None ? 1 : c.amount;
        // An eighth of this 200 x 100 rectangle is the triangle from the center to the top middle
        // and the top right corner: 100 x 50 / 2 = 2500 of 20000. A true 45 degree cut would meet
        // the top edge halfway and give just 1250.
        EXPECT_NEAR(Area(Mesh(Filled({10, 20, 200, 100}, c.method, c.amount))) / (200 * 100), expected, 1e-4f)
            << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(QuadMeshTest, FillsGrowFromTheirStartingEdge) {
    struct Case {
        FillMethod method;
        float amount;
        Vec2 point; // -1..1 across the rectangle, y up
        bool covered;
    };
    // A horizontal or vertical fill of 0.3 ends at -1 + 0.3 x 2 = -0.4, so the points at -0.42 and
    // -0.38 lie just on either side of it. Radial fills start at the top and go clockwise: a
    // quarter covers the upper right, a half adds the lower right, three quarters the lower left.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.3f, {-0.42f, 0.9f}, true},
        {FillMethod::Horizontal, 0.3f, {-0.38f, 0}, false},
        {FillMethod::Vertical, 0.3f, {0.9f, -0.42f}, true},
        {FillMethod::Vertical, 0.3f, {0, -0.38f}, false},
        {FillMethod::Radial360, 0.125f, {0.2f, 0.8f}, true},
        {FillMethod::Radial360, 0.125f, {0.8f, 0.2f}, false},
        {FillMethod::Radial360, 0.25f, {0.5f, 0.5f}, true},
        {FillMethod::Radial360, 0.25f, {-0.5f, 0.5f}, false},
        {FillMethod::Radial360, 0.25f, {0.5f, -0.5f}, false},
        {FillMethod::Radial360, 0.5f, {0.5f, -0.5f}, true},
        {FillMethod::Radial360, 0.5f, {-0.5f, -0.5f}, false},
        {FillMethod::Radial360, 0.75f, {-0.5f, -0.5f}, true},
        {FillMethod::Radial360, 0.75f, {-0.5f, 0.5f}, false},
        {FillMethod::Radial360, 0.9f, {-0.8f, 0.5f}, true},
        {FillMethod::Radial360, 0.9f, {-0.1f, 0.9f}, false},
    };
    const Rect rect{0, 0, 200, 100};
    for (const Case& c : cases) {
        // Maps -1..1 onto the rectangle: the first point (-0.42, 0.9) becomes (58, 95) of 200 x
        // 100.
        const Vec2 p{rect.x + (c.point.x + 1) / 2 * rect.width, rect.y + (c.point.y + 1) / 2 * rect.height};
        EXPECT_EQ(UvAt(Mesh(Filled(rect, c.method, c.amount)), p).has_value(), c.covered)
            << static_cast<int>(c.method) << " " << c.amount << " at " << c.point.x << "," << c.point.y;
    }
}

TEST(QuadMeshTest, CutsKeepTextureCoordinatesInPlace) {
    // A half fill shows the left half of the bitmap, not the whole bitmap squeezed.
    auto uv = UvAt(Mesh(Filled({0, 0, 200, 100}, FillMethod::Horizontal, 0.5f)), {99, 25});
    ASSERT_TRUE(uv);
    // Point 99 of 200 gives 0.495; a bitmap squeezed into the filled half would give 0.99.
    EXPECT_NEAR(uv->x, 99 / 200.0f, 1e-4f);
    EXPECT_NEAR(uv->y, 0.75f, 1e-4f); // the bitmap's rows run from the top

    auto radial = UvAt(Mesh(Filled({0, 0, 200, 100}, FillMethod::Radial360, 0.3f)), {150, 60});
    ASSERT_TRUE(radial);
    EXPECT_NEAR(radial->x, 0.75f, 1e-4f);
    // The point is 60 of 100 up and texture rows count downwards, hence 1 - 0.6.
    EXPECT_NEAR(radial->y, 0.4f, 1e-4f);
}

TEST(QuadMeshTest, NineSliceKeepsBordersAndStretchesTheMiddle) {
    auto sprite = std::make_shared<Sprite>();
    sprite->bitmap = std::make_shared<Bitmap>(30, 30);
    // Borders of 10 on a 30 x 30 bitmap cut the texture into even thirds.
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
    struct Case {
        Rect rect;
        float borderScale;
        Vec2 point;
        Vec2 uv;
    };
    const Case cases[] = {
        {{0, 0, 200, 100}, 1, {5, 50}, {5 / 30.0f, 0.5f}}, // inside the left border: unscaled
        {{0, 0, 200, 100}, 1, {100, 50}, {0.5f, 0.5f}},    // the middle stretches
        {{0, 0, 200, 100}, 1, {195, 95}, {25 / 30.0f, 5 / 30.0f}},
        {{0, 0, 200, 100}, 2, {10, 50}, {5 / 30.0f, 0.5f}},  // borders twice as wide in local units
        {{0, 0, 10, 100}, 1, {2.5f, 50}, {5 / 30.0f, 0.5f}}, // too narrow: borders shrink evenly
    };
    // In the last row two borders of 10 do not fit a width of 10, so each shrinks to 5, and the
    // point at 2.5 is halfway across the left one: bitmap pixel 5 of 30. In the row before, the
    // border is 20 wide, so 10 is halfway as well.
    for (const Case& c : cases) {
        QuadCommand q;
        q.sprite = sprite;
        q.sliced = true;
        q.rect = c.rect;
        q.borderScale = c.borderScale;
        auto uv = UvAt(Mesh(q), c.point);
        ASSERT_TRUE(uv) << c.point.x;
        EXPECT_NEAR(uv->x, c.uv.x, 1e-4f) << c.point.x;
        EXPECT_NEAR(uv->y, c.uv.y, 1e-4f) << c.point.x;
    }
}

TEST(QuadMeshTest, VerticesLandThroughTheScreenTransform) {
    QuadCommand q;
    q.rect = {0, 0, 10, 10};
    // Scales first, then moves. The negative y scale turns the rectangle upside down, as going
    // from y up to screen pixels does, and reverses the winding.
    q.toScreen = Affine::Translate({100, 50}) * Affine::Scale({2, -3});
    auto mesh = Mesh(q);
    // The scale multiplies the area of 100 by 2 x 3.
    EXPECT_NEAR(Area(mesh), 600, 1e-3f);
    auto uv = UvAt(mesh, {101, 48}); // local (0.5, 0.67), near the bitmap's lower-left
    ASSERT_TRUE(uv);
    EXPECT_NEAR(uv->x, 0.05f, 1e-4f);
    // Undoing the transform gives y = (48 - 50) / -3 = 2/3, a fifteenth of the height of 10,
    // counted from the bottom.
    EXPECT_NEAR(uv->y, 1 - 2 / 30.0f, 1e-4f);
}

} // namespace
