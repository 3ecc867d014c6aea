// The line table kept at the size a tile takes on the screen: a new size is drawn over a few
// frames, each within its budget, while the tiles keep the old drawing; then they all move to the
// new one in the same frame. A size that keeps changing waits until it holds still.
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
    engine::SpriteRenderer* rivet = nullptr;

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
        rivet = rt.CreateObject("Rivet")->AddComponent<engine::SpriteRenderer>();
        rivet->sprite = lines->rivet;
        Step();
    }

    static int Side(float pixels) { return static_cast<int>(std::ceil(pixels)) + 2 * Brisvan::Art::LineMargin(pixels); }
    // The width every tile's picture has, or -1 when they differ.
    int TileWidth() const {
        std::set<int> widths;
        for (const auto* t : tiles)
            widths.insert(t->sprite->bitmap->width);
        return widths.size() == 1 ? *widths.begin() : -1;
    }
};

TEST_F(LineTableTest, ANewSizeIsDrawnOverFramesWithinTheirBudgetAndShownAllAtOnce) {
    const float pixels = 150.5f; // a 1920-pixel screen's small board: several frames of drawing
    wanted = pixels;
    const engine::SpriteRef rivetBefore = rivet->sprite;
    int frames = 0;
    while (keeper->DrawnFor() != pixels && frames < 100) {
        Step();
        ++frames;
        if (keeper->DrawnFor() != pixels) {
            EXPECT_EQ(TileWidth(), Side(40)) << "frame " << frames << ": the old drawing, whole";
            EXPECT_EQ(rivet->sprite, rivetBefore);
        }
    }
    // Each frame draws its budget and at most one picture past it.
    const long long picture = static_cast<long long>(Side(pixels)) * Side(pixels);
    const long long perFrame = LineTableKeeper::kPixelsPerFrame + picture;
    const int fewest = static_cast<int>((picture * Brisvan::kLineSpriteCount + perFrame - 1) / perFrame);
    EXPECT_GE(frames, fewest);
    EXPECT_LE(frames, fewest + 2);
    EXPECT_EQ(TileWidth(), Side(pixels));
    EXPECT_NE(rivet->sprite, rivetBefore);
    EXPECT_EQ(rivet->sprite, lines->rivet);
    for (const Brisvan::LineSpriteEntry& entry : Brisvan::kLineSprites)
        EXPECT_EQ(lines->Sprite(entry.sprite)->bitmap->width, Side(pixels)) << entry.name;
}

TEST_F(LineTableTest, ASizeChangedWhileDrawingIsDrawnForTheLatestAndBackToTheDrawnOneDrawsNothing) {
    wanted = 150.5f;
    Step(); // drawing for 150.5 begins
    ASSERT_EQ(keeper->Drawing(), 150.5f);
    wanted = 40; // back to what the table holds
    Step();
    EXPECT_EQ(keeper->Drawing(), 0);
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
    // frame's budget, were it drawn.
    // The first change is a lone one, drawn at once; the rest wait.
    for (int i = 1; i <= 30; ++i) {
        wanted = 20 + 0.5f * static_cast<float>(i);
        Step();
        EXPECT_EQ(TileWidth(), Side(20.5f)) << "frame " << i;
    }
    StepSeconds(LineTableKeeper::kSettleSeconds + 0.05);
    EXPECT_EQ(keeper->DrawnFor(), 35);
    EXPECT_EQ(TileWidth(), Side(35));
}

} // namespace
