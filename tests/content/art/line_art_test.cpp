// The tile pictures: strokes reach the side middles and the corners with whole round caps,
// anti-aliased, with a dot only where three or more stubs meet, kept flush with a stub-less side.
#include "content/art/LineArt.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
    EXPECT_EQ(Alpha(h, n, 0, n / 2), 255);        // left edge, middle
    EXPECT_EQ(Alpha(h, n, n - 1, n / 2), 255);    // right edge, middle
    EXPECT_GT(Alpha(h, n, -4, n / 2), 200);       // the cap reaches past the edge
    EXPECT_EQ(Alpha(h, n, n / 2, 5), 0);          // nothing toward the top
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

TEST(LineArt, TheJunctionDotShowsBetweenSpreadStubsAndNeverPastAFlatSide) {
    const int n = 100;
    // Probes off every stroke's path (half width 0.08 cell) but inside the dot (radius 0.11 cell),
    // in cell pixels from the top-left (rows run down); the centre is at 50, 50.
    struct Case {
        const char* what;
        SlotFlags stubs;
        int x, y;
        bool dot;
    };
    const Case cases[] = {
        {"between the up and down-left stubs of a Y",
         SlotFlags::Of({Direction::Up, Direction::DownLeft, Direction::DownRight}), 41, 46, true},
        {"under the flat side of a T", SlotFlags::Of({Direction::Up, Direction::Left, Direction::Right}), 56,
         58, false},
        {"beside the bar of a T turned on its side",
         SlotFlags::Of({Direction::Up, Direction::Down, Direction::Left}), 58, 44, false},
        {"inside the bend of two stubs", SlotFlags::Of({Direction::Up, Direction::Left}), 56, 58, false},
    };
    for (const Case& c : cases) {
        const auto b = Brisvan::Art::DrawLines(c.stubs, n);
        if (c.dot)
            EXPECT_EQ(Alpha(b, n, c.x, c.y), 255) << c.what;
        else
            EXPECT_EQ(Alpha(b, n, c.x, c.y), 0) << c.what;
    }
    // Flush with the flat side: the row just inside the bar's edge is as full as the bar's own.
    const auto t =
        Brisvan::Art::DrawLines(SlotFlags::Of({Direction::Up, Direction::Left, Direction::Right}), n);
    EXPECT_EQ(Alpha(t, n, 50, 57), Alpha(t, n, 20, 57));
}

} // namespace

// A picture stretched to another size lands where that size's own drawing puts its strokes, on a
// bitmap of that drawing's size, larger or smaller; a mapping off by a pixel or a half shows as a
// large difference along every edge.
TEST(LineArt, AStretchedPictureMatchesTheDrawingAtItsNewSize) {
    using Brisvan::LineSprite;
    namespace Art = Brisvan::Art;
    struct Case {
        LineSprite sprite;
        float from, to;
    };
    for (const Case c : {Case{LineSprite::cross, 40, 150.5f}, Case{LineSprite::up_left, 150.5f, 67.3f},
                         Case{LineSprite::horizontal, 69.4f, 136.8f}}) {
        const engine::SpriteRef drawn = Art::MakeLineSprite(c.sprite, c.from);
        const engine::SpriteRef stretched = Art::StretchLineSprite(*drawn, c.to, Art::LineSide(c.to));
        const engine::SpriteRef wanted = Art::MakeLineSprite(c.sprite, c.to);
        ASSERT_EQ(stretched->bitmap->width, wanted->bitmap->width) << c.from << " to " << c.to;
        ASSERT_EQ(stretched->bitmap->height, wanted->bitmap->height);
        EXPECT_EQ(stretched->pixelsPerUnit, wanted->pixelsPerUnit) << "the same size on the screen";
        long off = 0, covered = 0, coloured = 0;
        for (std::size_t i = 0; i < wanted->bitmap->rgba.size(); i += 4) {
            coloured += stretched->bitmap->rgba[i] != 255 || stretched->bitmap->rgba[i + 1] != 255 ||
                        stretched->bitmap->rgba[i + 2] != 255;
            off += std::abs(stretched->bitmap->rgba[i + 3] - wanted->bitmap->rgba[i + 3]);
            covered += wanted->bitmap->rgba[i + 3];
        }
        EXPECT_EQ(coloured, 0) << "white, as the renderer's colour tints it";
        // Only the anti-aliased edges differ, softened by the stretch.
        EXPECT_LT(off, covered / 10) << c.from << " to " << c.to;
    }
    const engine::SpriteRef frame = Art::MakeMarkSprite(Art::Mark::Fixed, 40);
    const engine::SpriteRef stretched = Art::StretchLineSprite(*frame, 150.5f, Art::MarkSide(150.5f));
    EXPECT_EQ(stretched->bitmap->width, Art::MakeMarkSprite(Art::Mark::Fixed, 150.5f)->bitmap->width);
}
