// The pictures drawn for the screen's pixel size when the window changes size: in the next frame
// every one on show is drawn again for the new size (a closed dialog's a moment later), the
// board's line pictures within a few frames, and nothing is drawn again while the size, or the
// scale it asks for, stays put; a cleared board's camera keeps its pull-back.
#include <cmath>
#include <set>

#include "content/art/LineArt.h"
#include "content/board/LineTable.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/board/BoardBase.h"
#include "game/board/LineController.h"
#include "game/board/LineSprites.h"
#include "game/screens/PlayController.h"
#include "tests/e2e/GameFixture.h"

namespace {

using e2e::Game;
using e2e::GameTest;

// Held, so a picture drawn again cannot take the place in memory of one it replaced.
using Pictures = std::set<engine::SpriteRef>;

// Every picture an active image or sprite renderer shows; with `onShow`, only those not scaled to
// nothing (a closed dialog's are drawn a moment later). The keyboard cursor is drawn for the
// screen only while it is shown, so it is left out.
Pictures Shown(engine::Runtime& rt, bool onShow = false) {
    auto counts = [onShow](const engine::Component& c) {
        const engine::Vec2 scale = c.GetTransform().LossyScale();
        return !onShow || (scale.x != 0 && scale.y != 0);
    };
    Pictures out;
    for (const engine::Image* i : rt.FindObjectsOfType<engine::Image>())
        if (i->sprite && counts(*i)) out.insert(i->sprite);
    for (const engine::SpriteRenderer* r : rt.FindObjectsOfType<engine::SpriteRenderer>())
        if (r->sprite && r->sprite->name != "keyboard-cursor" && counts(*r)) out.insert(r->sprite);
    return out;
}

std::size_t Common(const Pictures& a, const Pictures& b) {
    std::size_t n = 0;
    for (const engine::SpriteRef& s : a)
        n += b.count(s);
    return n;
}

// Resizes, lets one frame run (or the few a board's line table takes) and checks that no picture
// on show before is shown after, and a moment later that no picture shown before is left at all.
void ExpectAllDrawnAgain(Game& game, engine::Vec2 size, const char* wait = "wait 0.016") {
    const Pictures before = Shown(game.Runtime());
    const Pictures onShow = Shown(game.Runtime(), true);
    ASSERT_FALSE(onShow.empty());
    game.Runtime().SetScreenSize(size);
    ASSERT_TRUE(game.Run(wait));
    EXPECT_EQ(Common(onShow, Shown(game.Runtime())), 0u) << "pictures on show left at the old size";
    ASSERT_TRUE(game.Run("wait 0.2"));
    const Pictures after = Shown(game.Runtime());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(Common(before, after), 0u) << "pictures left at the old size";
}

TEST_F(GameTest, EveryPictureDrawnForTheScreenIsDrawnAgainAfterAResizeAndOnlyThen) {
    Game game(data.Path());
    ASSERT_TRUE(game.Run("wait 3.5"));
    ASSERT_EQ(game.State()["scene"], "MainScene");
    ExpectAllDrawnAgain(game, {720, 1280}); // the title's logo, buttons and world-space tiles

    ASSERT_TRUE(game.Run("press StartButton\nwait 1.5"));
    ASSERT_EQ(game.State()["scene"], "PlayScene");
    ExpectAllDrawnAgain(game, {540, 960}, "wait 0.5");

    // The board's tiles show the line table's new pictures, drawn for the new height at the size
    // a tile takes there.
    const auto* lines = Brisvan::LineController::Instance();
    ASSERT_NE(lines, nullptr);
    const Brisvan::PlayController* play = Brisvan::PlayController::Instance();
    ASSERT_TRUE(play && play->CurrentBoard);
    const float pixels = Brisvan::LineCellPixels(960, play->CurrentBoard->FittedSize());
    const int side = static_cast<int>(std::ceil(pixels)) + 2 * Brisvan::Art::LineMargin(pixels);
    Pictures table;
    for (const Brisvan::LineSpriteEntry& entry : Brisvan::kLineSprites) {
        const engine::SpriteRef& s = lines->Sprite(entry.sprite);
        ASSERT_TRUE(s && s->bitmap);
        EXPECT_EQ(s->bitmap->width, side) << entry.name;
        table.insert(s);
    }
    const auto renderers = game.Runtime().FindObjectsOfType<engine::SpriteRenderer>();
    int tiles = 0;
    for (const engine::SpriteRenderer* r : renderers)
        if (r->GetObject().Name() == "Slot") {
            ++tiles;
            EXPECT_EQ(table.count(r->sprite), 1u);
        }
    EXPECT_GT(tiles, 0);

    // The same size, then a wider screen of the same height and scale: nothing is drawn again.
    const Pictures settled = Shown(game.Runtime());
    ASSERT_TRUE(game.Run("wait 0.5"));
    EXPECT_EQ(Shown(game.Runtime()), settled);
    game.Runtime().SetScreenSize({800, 960});
    ASSERT_TRUE(game.Run("wait 0.05"));
    EXPECT_EQ(Shown(game.Runtime()), settled);

    // Opening the options dialog draws nothing; with it and a message box up, a resize redraws
    // them as well.
    ASSERT_TRUE(game.Run("press OptionButton\nwait 0.6"));
    const Pictures open = Shown(game.Runtime());
    EXPECT_EQ(Common(open, settled), open.size());
    ASSERT_TRUE(game.Run("press RetryButton\nwait 0.6"));
    ASSERT_FALSE(game.State()["message"].is_null());
    ExpectAllDrawnAgain(game, {1080, 1920}, "wait 0.5");
}

// Two runs one after the other (the game's accessors find the newest runtime), with the same
// shuffles: one started at the large size, one started small and then resized.
engine::Bitmap PlayScreen(const std::filesystem::path& data, engine::Vec2 startSize, engine::Vec2 endSize) {
    Game game(data, {.screenSize = startSize});
    EXPECT_TRUE(game.StartPlaying());
    game.Runtime().SetScreenSize(endSize);
    EXPECT_TRUE(game.Run("wait 0.5"));
    return game.Backend().Renderer().Capture(game.Runtime());
}

TEST_F(GameTest, AfterAResizeThePlayScreenLooksAsIfTheGameHadStartedAtThatSize) {
    const engine::Bitmap started = PlayScreen(data / "started", {1080, 1920}, {1080, 1920});
    const engine::Bitmap resized = PlayScreen(data / "resized", {540, 960}, {1080, 1920});
    ASSERT_EQ(resized.width, started.width);
    ASSERT_EQ(resized.height, started.height);
    long differing = 0;
    for (std::size_t i = 0; i < started.rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c)
            d += std::abs(started.rgba[i + c] - resized.rgba[i + c]);
        differing += d > 12;
    }
    EXPECT_EQ(differing, 0);
}

} // namespace

// The camera of a level cleared and pulled back, then sized to `endSize`.
float ClearedCamera(const std::filesystem::path& data, engine::Vec2 startSize, engine::Vec2 endSize) {
    Game game(data, {.screenSize = startSize});
    EXPECT_TRUE(game.StartPlaying() && game.Run("solve\nwait 2.5"));
    EXPECT_TRUE(game.State()["cleared"]);
    game.Runtime().SetScreenSize(endSize);
    EXPECT_TRUE(game.Run("wait 0.5"));
    auto cameras = game.Runtime().FindObjectsOfType<engine::Camera>();
    return cameras.empty() ? 0.0f : cameras.front()->orthographicSize;
}

// A cleared board keeps its pull-back through a change of the screen's shape, taller or sideways:
// framed as if the clear had happened at the new size.
TEST_F(GameTest, AResizeAfterAClearKeepsTheBoardPulledBack) {
    const float stayed = ClearedCamera(data / "stayed", {540, 960}, {540, 960});
    for (const engine::Vec2 end : {engine::Vec2{300, 1000}, engine::Vec2{960, 540}}) {
        const std::string shape = std::to_string(int(end.x)) + "x" + std::to_string(int(end.y));
        const float there = ClearedCamera(data / ("there" + shape), end, end);
        ASSERT_NE(there, stayed) << shape << " must change the fit";
        EXPECT_FLOAT_EQ(ClearedCamera(data / ("resized" + shape), {540, 960}, end), there) << shape;
    }
}
