// The line table kept at the size a tile takes on the screen: at a new size the tiles take the old
// drawing stretched to it at once; the new drawing is made over a few frames within the frame
// budget, and the tiles move to it top first, a few a frame. A size that keeps changing waits
// until it holds still.
#include "content/board/LineTable.h"

#include <cmath>
#include <set>
#include <vector>

#include "content/art/LineArt.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/LineController.h"
#include "game/board/LineSprites.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Brisvan::LineSprite;
using Brisvan::LineTableKeeper;

class LineTableTest : public testing_support::RuntimeFixture {
protected:
    float wanted = 0;
    Brisvan::LineController* lines = nullptr;
    LineTableKeeper* keeper = nullptr;
    std::vector<engine::SpriteRenderer*> tiles;
    engine::SpriteRenderer* mark = nullptr;

    void SetUp() override {
        engine::Object* o = rt.CreateObject("LineController");
        lines = o->AddComponent<Brisvan::LineController>();
        keeper = o->AddComponent<LineTableKeeper>();
        keeper->measure = [this](const engine::Runtime&) { return wanted; };
        keeper->DrawNow(40);
        wanted = 40;
        for (LineSprite s : {LineSprite::horizontal, LineSprite::cross, LineSprite::up_left}) {
            auto* tile = rt.CreateObject("Slot")->AddComponent<engine::SpriteRenderer>();
            tile->sprite = lines->Sprite(s);
            tiles.push_back(tile);
        }
        mark = rt.CreateObject("Mark")->AddComponent<engine::SpriteRenderer>();
        mark->sprite = lines->fixedMark;
        Step();
    }

    static int Side(float pixels) {
        return static_cast<int>(std::ceil(pixels)) + 2 * Brisvan::Art::LineMargin(pixels);
    }
    // The width every tile's picture has, or -1 when they differ.
    int TileWidth() const {
        std::set<int> widths;
        for (const auto* t : tiles)
            widths.insert(t->sprite->bitmap->width);
        return widths.size() == 1 ? *widths.begin() : -1;
    }
};

TEST_F(LineTableTest, ANewSizeIsStretchedAtOnceThenDrawnWithinTheFrameBudgetAndMovedTopFirst) {
    // A column of tiles, made bottom first, enough for several frames of moving.
    for (int row = 0; row < 12; ++row) {
        auto* tile = rt.CreateObject("Slot")->AddComponent<engine::SpriteRenderer>();
        tile->GetTransform().localPosition = {0, static_cast<float>(row), 0};
        tile->sprite = lines->Sprite(row % 2 ? LineSprite::vertical : LineSprite::cross);
        tiles.push_back(tile);
    }
    rt.GetFrameBudget().SetSecondsPerFrame(0.001);
    const float pixels = 150.5f; // a 1920-pixel screen's small board: several frames of drawing
    const engine::SpriteRef drawnBefore = lines->Sprite(LineSprite::horizontal);
    wanted = pixels;
    Step();
    // The old drawing, stretched to the new size at once; the fixed tile's frame too.
    EXPECT_EQ(TileWidth(), Side(pixels));
    EXPECT_EQ(mark->sprite->bitmap->width, Brisvan::Art::MarkSide(pixels));
    EXPECT_EQ(keeper->DrawnFor(), 40);
    EXPECT_EQ(keeper->Drawing(), pixels);
    std::vector<engine::SpriteRef> stretched;
    for (const auto* t : tiles)
        stretched.push_back(t->sprite);

    // Each frame draws what its budget gives; the loop stays awake meanwhile.
    int frames = 1;
    while (keeper->DrawnFor() != pixels && frames < 200) {
        ASSERT_TRUE(rt.SecondsUntilNextWork().has_value());
        EXPECT_EQ(*rt.SecondsUntilNextWork(), 0.0) << "frame " << frames;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            ASSERT_EQ(tiles[i]->sprite, stretched[i]) << "frame " << frames << ": stretched until drawn";
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 3) << "shared out over frames";
    EXPECT_NE(lines->Sprite(LineSprite::horizontal), drawnBefore) << "new tiles take the new drawing";

    // Then the tiles move over, top first, a few a frame.
    std::vector<engine::SpriteRenderer*> column(tiles.end() - 12, tiles.end());
    auto movedTiles = [&] {
        int n = 0;
        for (const auto* t : column)
            n += t->sprite ==
                 lines->Sprite(t->sprite->name == "vertical" ? LineSprite::vertical : LineSprite::cross);
        return n;
    };
    int moved = movedTiles(), movingFrames = 1;
    while (keeper->Drawing() != 0 && movingFrames < 50) {
        // The ones moved are the top ones.
        for (int row = 0; row < 12; ++row) {
            const bool isMoved = column[static_cast<std::size_t>(row)]->sprite->bitmap !=
                                 stretched[tiles.size() - 12 + static_cast<std::size_t>(row)]->bitmap;
            EXPECT_EQ(isMoved, row >= 12 - moved) << "row " << row << " with " << moved << " moved";
        }
        Step();
        ++movingFrames;
        moved = movedTiles();
    }
    EXPECT_GT(movingFrames, 1) << "not the whole board in one frame";
    EXPECT_EQ(moved, 12);
    EXPECT_EQ(TileWidth(), Side(pixels));
    EXPECT_EQ(mark->sprite, lines->fixedMark);
    for (const Brisvan::LineSpriteEntry& entry : Brisvan::kLineSprites)
        EXPECT_EQ(lines->Sprite(entry.sprite)->bitmap->width, Side(pixels)) << entry.name;
}

TEST_F(LineTableTest, ASizeChangedWhileDrawingIsDrawnForTheLatestAndBackToTheDrawnOneDrawsNothing) {
    rt.GetFrameBudget().SetSecondsPerFrame(0.001);
    const engine::SpriteRef drawn = tiles[0]->sprite;
    wanted = 150.5f;
    Step(); // drawing for 150.5 begins
    ASSERT_EQ(keeper->Drawing(), 150.5f);
    wanted = 40; // back to what the table holds
    Step();
    EXPECT_EQ(keeper->Drawing(), 0);
    EXPECT_EQ(tiles[0]->sprite, drawn) << "the drawing held, not a stretched one";
    StepSeconds(1);
    EXPECT_EQ(keeper->DrawnFor(), 40);
    EXPECT_EQ(TileWidth(), Side(40));

    wanted = 150.5f;
    Step();
    wanted = 60; // a change hard on the heels of the last waits for the size to hold
    Step();
    EXPECT_EQ(keeper->Drawing(), 60);
    StepSeconds(1);
    EXPECT_EQ(keeper->DrawnFor(), 60);
    EXPECT_EQ(TileWidth(), Side(60));
}

TEST_F(LineTableTest, WhileTheSizeKeepsChangingNothingIsDrawnUntilItHoldsStill) {
    // A window edge dragged: a new size every frame, each small enough to be drawn whole in one
    // frame, were it drawn. The first change is a lone one, drawn at once; the rest wait, the tiles
    // showing that drawing stretched to each size meanwhile.
    for (int i = 1; i <= 30; ++i) {
        wanted = 20 + 0.5f * static_cast<float>(i);
        Step();
        EXPECT_EQ(keeper->DrawnFor(), 20.5f) << "frame " << i;
        EXPECT_EQ(TileWidth(), Side(wanted)) << "frame " << i;
    }
    StepSeconds(LineTableKeeper::kSettleSeconds + 0.05);
    EXPECT_EQ(keeper->DrawnFor(), 35);
    EXPECT_EQ(TileWidth(), Side(35));
}

} // namespace
