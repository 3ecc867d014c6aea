// The tile pictures: strokes reach the side middles and the corners with whole round caps,
// anti-aliased, with a dot only where three or more stubs meet.
#include "content/art/LineArt.h"

#include <gtest/gtest.h>

namespace {

using Brisvan::Direction;
using Brisvan::SlotFlags;

// Alpha at a point given in cell pixels from the cell's top-left corner (the bitmap has a margin).
int Alpha(const engine::Bitmap& b, int n, int x, int y) {
    const int m = Brisvan::Art::LineMargin(n);
    return b.Pixel(x + m, y + m)[3];
}

TEST(LineArt, StrokesReachSideMiddlesAndCornersWithWholeCaps) {
    const int n = 100;
    const auto h = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::Left, Direction::Right}), n);
    ASSERT_EQ(h.width, n + 2 * Brisvan::Art::LineMargin(n));
    EXPECT_EQ(Alpha(h, n, 0, n / 2), 255);     // left edge, middle
    EXPECT_EQ(Alpha(h, n, n - 1, n / 2), 255); // right edge, middle
    EXPECT_GT(Alpha(h, n, -4, n / 2), 200);    // the cap reaches past the edge
    EXPECT_EQ(Alpha(h, n, n / 2, 5), 0);       // nothing toward the top
    EXPECT_EQ(Alpha(h, n, n / 2, n / 2 - 12), 0); // stroke is 0.16 of the cell: 8 px each side

    const auto d = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::UpRight, Direction::DownLeft}), n);
    EXPECT_GT(Alpha(d, n, n - 1, 0), 200); // top-right corner (rows run down)
    EXPECT_GT(Alpha(d, n, 0, n - 1), 200); // bottom-left corner
    // Around the corner the stroke keeps its width: no notch where the next tile's line goes on.
    EXPECT_GT(Alpha(d, n, n + 2, -2), 200);
    EXPECT_GT(Alpha(d, n, n - 4, 2), 100);
    EXPECT_EQ(Alpha(d, n, 0, 0), 0);
}

TEST(LineArt, EdgesAreAntiAliased) {
    const int n = 100;
    const auto v = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::UpLeft, Direction::DownRight}), n);
    bool partial = false;
    for (int x = 0; x < n; ++x) {
        const int a = Alpha(v, n, x, n / 4);
        partial |= a > 0 && a < 255;
    }
    EXPECT_TRUE(partial);
}

TEST(LineArt, JunctionsGetACentreDotAndTwoStubsDoNot) {
    const int n = 100;
    // Probe off both strokes' paths (half width 0.08 cell) but inside the dot (radius 0.11 cell).
    const auto junction = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::Up, Direction::Left, Direction::Right}), n);
    const auto corner = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::Up, Direction::Left}), n);
    EXPECT_GT(Alpha(junction, n, n / 2 + 6, n / 2 + 8), 0);
    EXPECT_EQ(Alpha(corner, n, n / 2 + 6, n / 2 + 8), 0);
}

} // namespace
