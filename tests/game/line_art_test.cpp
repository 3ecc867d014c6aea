// The tile pictures: strokes reach the side middles and the corners, round and anti-aliased, with a
// dot only where three or more stubs meet.
#include "content/art/LineArt.h"

#include <gtest/gtest.h>

namespace {

using Brisvan::Direction;
using Brisvan::SlotFlags;

int Alpha(const engine::Bitmap& b, int x, int y) { return b.Pixel(x, y)[3]; }

TEST(LineArt, StrokesReachSideMiddlesAndCorners) {
    const int n = 100;
    const auto h = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::Left, Direction::Right}), n);
    EXPECT_EQ(Alpha(h, 0, n / 2), 255);     // left edge, middle
    EXPECT_EQ(Alpha(h, n - 1, n / 2), 255); // right edge, middle
    EXPECT_EQ(Alpha(h, n / 2, 5), 0);       // nothing toward the top
    EXPECT_EQ(Alpha(h, n / 2, n / 2 - 12), 0); // stroke is 0.16 of the cell: 8 px each side

    const auto d = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::UpRight, Direction::DownLeft}), n);
    EXPECT_GT(Alpha(d, n - 1, 0), 200); // top-right corner (rows run down)
    EXPECT_GT(Alpha(d, 0, n - 1), 200); // bottom-left corner
    EXPECT_EQ(Alpha(d, 0, 0), 0);
}

TEST(LineArt, EdgesAreAntiAliased) {
    const int n = 100;
    const auto v = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::UpLeft, Direction::DownRight}), n);
    bool partial = false;
    for (int x = 0; x < n; ++x) {
        const int a = Alpha(v, x, n / 4);
        partial |= a > 0 && a < 255;
    }
    EXPECT_TRUE(partial);
}

TEST(LineArt, JunctionsGetACentreDotAndTwoStubsDoNot) {
    const int n = 100;
    // Probe off both strokes' paths (half width 0.08 cell) but inside the dot (radius 0.11 cell).
    const auto junction = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::Up, Direction::Left, Direction::Right}), n);
    const auto corner = Brisvan::Art::DrawLines(SlotFlags::Of({Direction::Up, Direction::Left}), n);
    EXPECT_GT(Alpha(junction, n / 2 + 6, n / 2 + 8), 0);
    EXPECT_EQ(Alpha(corner, n / 2 + 6, n / 2 + 8), 0);
}

} // namespace
