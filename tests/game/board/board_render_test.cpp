// A placed board drawn by the headless renderer: straight, diagonal and junction tiles show their
// lines where the cells' sides and corners are.
#include "tests/game/board/BoardFixture.h"

namespace {

class BoardRenderTest : public testing_support::BoardFixture {};

TEST_F(BoardRenderTest, TilesShowTheirStubs) {
    camera->backgroundColor = {1, 1, 1, 1};
    // Static tiles, so the shuffle leaves them as written; the points off the lines lie inside
    // their frames.
    Place(R"({"h":3,"v":1,"sl":[
        {"x":0,"y":0,"t":3,"s":true,"cl":true,"cr":true},
        {"x":1,"y":0,"t":3,"s":true,"cur":true,"cdl":true},
        {"x":2,"y":0,"t":3,"s":true,"cl":true,"cr":true,"cu":true}]})");
    for (const auto& s : board->Slots)
        s->GetBase()->color = {0, 0, 0, 1};
    Step();
    const engine::Bitmap shot = backend.Renderer().Capture(rt);
    ASSERT_EQ(shot.width, 540);
    // The board's centre sits at the screen's; the camera shows twice its size over 960 px.
    const float unit = 960 / (2 * camera->orthographicSize);
    const auto dark = [&](float wx, float wy) {
        const int px = static_cast<int>(270 + wx * unit), py = static_cast<int>(480 - wy * unit);
        return shot.Pixel(px, py)[0] < 100;
    };
    // Straight tile at x = -1: its line crosses the cell through the middle, nothing above.
    EXPECT_TRUE(dark(-1.0f, 0));
    EXPECT_TRUE(dark(-1.4f, 0));
    EXPECT_FALSE(dark(-1.0f, 0.25f));
    // Diagonal tile at x = 0: from the lower-left to the upper-right corner.
    EXPECT_TRUE(dark(0.3f, 0.3f));
    EXPECT_TRUE(dark(-0.3f, -0.3f));
    EXPECT_FALSE(dark(-0.25f, 0.25f));
    // Junction at x = 1: up, left and right, with the dot at its centre.
    EXPECT_TRUE(dark(1.0f, 0.35f));
    EXPECT_TRUE(dark(1.06f, -0.06f)); // the dot reaches below the horizontal stroke
    EXPECT_FALSE(dark(1.0f, -0.25f));
}

} // namespace
