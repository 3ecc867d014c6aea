// Pictures from the headless renderer: a small scene drawn with no display, sampled by pixel.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/render/DrawList.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/raster/FontFinder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace engine;
using Rgb = std::array<int, 3>;

constexpr Color kBackground = Color::FromHex(0xF3EFE6);
constexpr Color kInk = Color::FromHex(0x1F2127);
constexpr Color kRed = Color::FromHex(0xD03020), kGreen = Color::FromHex(0x20A040),
                kBlue = Color::FromHex(0x2050C0);

// Rounds to the nearest byte value, so a colour built from hex comes back as the same three
// numbers.
Rgb ToRgb(Color c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}

Rgb At(const Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Compares channel by channel. The small default tolerance absorbs rounding in blending and
// scaling but still separates the colours used here.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// Returns an AssertionResult instead of a bool so that a failed check prints the position with
// both colours.
testing::AssertionResult PixelIs(const Bitmap& bitmap, int x, int y, Color color) {
    const Rgb got = At(bitmap, x, y), want = ToRgb(color);
    if (Near(got, want)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at " << x << "," << y << ": " << got[0] << " " << got[1] << " "
                                       << got[2] << ", want " << want[0] << " " << want[1] << " " << want[2];
}

// The sprite is w / ppu by h / ppu world units. Filling with 255 makes it opaque white, so a tint
// multiplied onto it shows as the tint itself.
SpriteRef WhiteSprite(int w, int h, float ppu) {
    auto bitmap = std::make_shared<Bitmap>(w, h);
    std::fill(bitmap->rgba.begin(), bitmap->rgba.end(), 255);
    auto sprite = std::make_shared<Sprite>();
    sprite->bitmap = bitmap;
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

class RenderTest : public testing_support::RuntimeFixture {
protected:
    // 540 x 960: 100 pixels per world unit, and the UI at half its reference size.
    RenderTest() {
        rt.SetScreenSize({540, 960});
        Object* o = rt.CreateObject("Main Camera");
        o->transform.localPosition = {0, 0, -10};
        auto* camera = o->AddComponent<Camera>();
        // This is half the visible height: 9.6 units over 960 pixels gives 100 pixels a unit. The
        // world origin lands at pixel (270, 480), and world y grows upwards while pixel y grows
        // downwards.
        camera->orthographicSize = 4.8f;
        camera->backgroundColor = kBackground;
    }

    // A one-unit square of one colour.
    SpriteRenderer* MakeSquare(const char* name, Color color, Vec2 at, int order = 0, float degrees = 0) {
        Object* o = rt.CreateObject(name);
        o->transform.localPosition = {at.x, at.y, 0};
        o->transform.localEulerAngles = {0, 0, degrees};
        auto* sr = o->AddComponent<SpriteRenderer>();
        // Ten pixels at ten per unit make one unit, or 100 pixels on screen. Each square gets a
        // sprite of its own, which the cache test depends on.
        sr->sprite = WhiteSprite(10, 10, 10);
        sr->color = color;
        sr->sortingOrder = order;
        return sr;
    }
    Canvas* MakeCanvas(int order = 0) {
        auto* canvas = rt.CreateObject("Canvas")->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        return canvas;
    }
    // An image anchored at a corner of its parent, in reference units.
    Image* MakeImage(Object* parent, Color color, Vec2 anchor, Vec2 position, Vec2 size) {
        Object* o = rt.CreateObject("Image", parent);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchors(anchor, anchor);
        // The pivot equals the anchor, so the position is the offset of the image's matching
        // corner from the parent's. At half scale {40, 60} with size {200, 100} starts 20 px from
        // the left, 30 px above the bottom, and covers 100 x 50 px.
        rect->pivot = anchor;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        auto* image = o->AddComponent<Image>();
        image->color = color;
        return image;
    }
    Image* MakeFullImage(Object* parent, Color color) {
        Image* image = MakeImage(parent, color, {0, 0}, {0, 0}, {0, 0});
        // With the anchors stretched over the parent and a size delta of zero, the image takes
        // exactly the parent's size.
        image->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        return image;
    }
    Text* MakeLabel(Object* parent, const std::string& text) {
        Object* o = rt.CreateObject("Label", parent);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, -100};
        rect->sizeDelta = {800, 200}; // on screen: x 70..470, y 50..150
        auto* label = o->AddComponent<Text>();
        label->text = text;
        // In reference units, so 40 pixels on this screen.
        label->fontSize = 80;
        label->bold = true;
        label->color = kInk;
        return label;
    }

    platform::HeadlessRenderer renderer;
};

// The pixels of a PNG file as straight RGBA, through SDL2_image.
Bitmap LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // A file that cannot be read gives an empty bitmap, which the caller's size check turns into a
    // test failure.
    if (!loaded) return {};
    // RGBA32 is the format whose bytes lie in memory as R, G, B, A on any machine, which is the
    // layout Bitmap uses. The conversion makes a new surface, so the loaded one can be freed right
    // away.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Bitmap b(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(b.Pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rgba->w * 4);
    SDL_FreeSurface(rgba);
    return b;
}

struct InkBox {
    // The starting values describe an empty box: any first pixel replaces all four, and with no
    // ink the maxima stay below the minima, so loops over the box do nothing.
    int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// Finds the bounds of all pixels that differ from the background within x0..x1 and y0..y1, upper
// ends excluded. The area is clipped to the bitmap, so callers may pass one that reaches outside.
InkBox FindInk(const Bitmap& b, Rgb background, int x0, int y0, int x1, int y1) {
    InkBox box;
    for (int y = std::max(0, y0); y < std::min(b.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(b.width, x1); ++x)
            if (!Near(At(b, x, y), background, 8)) {
                ++box.count;
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            }
    return box;
}

TEST_F(RenderTest, SavesTheSceneAsAPngWithSpritesImageAndText) {
    unsetenv("DISPLAY"); // nothing here may need a display
    unsetenv("WAYLAND_DISPLAY");
    MakeSquare("Red", kRed, {-1.5f, 2});           // centre on screen (120, 280)
    MakeSquare("Green", kGreen, {1.5f, 2}, 0, 45); // centre (420, 280), a diamond
    Canvas* canvas = MakeCanvas();
    MakeImage(&canvas->GetObject(), kBlue, {0, 0}, {40, 60}, {200, 100}); // x 20..120, y 880..930
    MakeLabel(&canvas->GetObject(), "가 Brisvan");

    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("brisvan_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "scene.png").string();
    ASSERT_TRUE(renderer.SaveScreenshot(rt, path)) << testing::PrintToString(log.Lines());
    const Bitmap png = LoadPng(path);
    // Removed before the picture is checked, so a wrong size or pixel does not leave the folder
    // behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    EXPECT_EQ(png.rgba, renderer.Capture(rt).rgba); // the file holds what the read-back sees

    EXPECT_TRUE(PixelIs(png, 0, 0, kBackground));
    EXPECT_TRUE(PixelIs(png, 539, 959, kBackground));
    EXPECT_TRUE(PixelIs(png, 120, 280, kRed));
    // The square covers x 70..170 and y 230..330, so this sample is 5 pixels inside the corner and
    // the next one 5 pixels outside the left side.
    EXPECT_TRUE(PixelIs(png, 120 - 45, 280 - 45, kRed));   // near the square's corner
    EXPECT_TRUE(PixelIs(png, 120 - 55, 280, kBackground)); // just outside its side
    EXPECT_TRUE(PixelIs(png, 420, 280, kGreen));
    // Half the diagonal of a 100 pixel square is about 70.7. A point 65 straight up is inside the
    // diamond, while 45 across and 45 up adds to 90 and lies outside.
    EXPECT_TRUE(PixelIs(png, 420, 280 - 65, kGreen));           // the diamond reaches 70 px up...
    EXPECT_TRUE(PixelIs(png, 420 - 45, 280 - 45, kBackground)); // ...and leaves the square's corner empty
    // The samples around the blue image sit two to four pixels on either side of its edges, so a
    // small shift or a wrong scale fails at least one of them.
    EXPECT_TRUE(PixelIs(png, 22, 882, kBlue));
    EXPECT_TRUE(PixelIs(png, 117, 927, kBlue));
    EXPECT_TRUE(PixelIs(png, 17, 905, kBackground));
    EXPECT_TRUE(PixelIs(png, 70, 876, kBackground));
    EXPECT_TRUE(PixelIs(png, 70, 934, kBackground));

    // The label is inked inside its box, centred on it, and nowhere around it.
    const InkBox ink = FindInk(png, ToRgb(kBackground), 70, 50, 470, 150);
    EXPECT_GT(ink.count, 300);
    // Compares the middle of the ink with the middle of the label's box, (270, 100). The tolerance
    // allows for glyphs that do not fill their cells evenly.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 270, 6);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 100, 8);
    EXPECT_LT(ink.maxY - ink.minY, 60);
    // Glyph edges blend into the background, so it is enough to find one pixel inside the ink box
    // that carries the label's own colour.
    bool inkColoured = false;
    for (int y = ink.minY; y <= ink.maxY && !inkColoured; ++y)
        for (int x = ink.minX; x <= ink.maxX && !inkColoured; ++x)
            inkColoured = Near(At(png, x, y), ToRgb(kInk), 12);
    EXPECT_TRUE(inkColoured) << "no pixel takes the label's colour";
    // The strips above and below stop two pixels short of the label's box, at 48 and 152 against
    // 50 and 150.
    EXPECT_EQ(FindInk(png, ToRgb(kBackground), 0, 0, 540, 48).count, 0);
    EXPECT_EQ(FindInk(png, ToRgb(kBackground), 0, 152, 540, 200).count, 0);
}

TEST_F(RenderTest, HangulDrawsItsOwnGlyphs) {
    // A font without Hangul would draw the same box for every syllable.
    Canvas* canvas = MakeCanvas();
    Text* label = MakeLabel(&canvas->GetObject(), "가");
    const Bitmap ga = renderer.Capture(rt);
    // The same Text object and renderer are used for both pictures, so a cached drawing of the old
    // string would make them equal.
    label->text = "나";
    const Bitmap na = renderer.Capture(rt);
    EXPECT_GT(FindInk(ga, ToRgb(kBackground), 70, 50, 470, 150).count, 100);
    EXPECT_NE(ga.rgba, na.rgba);
    EXPECT_FALSE(log.Contains("texts are not drawn"));
}

TEST_F(RenderTest, TextsWrapInsideTheirBoxWidth) {
    Canvas* canvas = MakeCanvas();
    Text* label = MakeLabel(&canvas->GetObject(), "Brisvan Brisvan Brisvan Brisvan");
    label->GetComponent<RectTransform>()->sizeDelta = {400, 400}; // 200 px wide: one word a line
    label->bold = false;
    const InkBox ink = FindInk(renderer.Capture(rt), ToRgb(kBackground), 0, 0, 540, 480);
    // The box is 200 pixels wide around x = 270, so ink must stay within 170 and 370.
    EXPECT_GE(ink.minX, 270 - 100);
    EXPECT_LE(ink.maxX, 270 + 100);
    EXPECT_GT(ink.maxY - ink.minY, 3 * 40); // four lines of a 40 px font
}

TEST_F(RenderTest, OverlapsFollowSortingOrderThenHierarchy) {
    struct Case {
        int firstOrder, secondOrder;
        Color expected;
    };
    // The first case puts the earlier square on top by order. With equal orders, zero or negative,
    // the square created later wins.
    const Case cases[] = {{1, 0, kRed}, {0, 1, kGreen}, {0, 0, kGreen}, {-2, -2, kGreen}};
    for (const Case& c : cases) {
        SpriteRenderer* first = MakeSquare("First", kRed, {0, 0}, c.firstOrder);
        SpriteRenderer* second = MakeSquare("Second", kGreen, {0.5f, 0}, c.secondOrder);
        const Bitmap b = renderer.Capture(rt);
        // The squares cover x 220..320 and 270..370, so they overlap in 270..320; 295 is in the
        // overlap and 245 lies in the first alone.
        EXPECT_TRUE(PixelIs(b, 270 + 25, 480, c.expected));
        EXPECT_TRUE(PixelIs(b, 270 - 25, 480, kRed)); // only the first covers this
        // Removed at once, so the next case starts with an empty world instead of drawing over
        // these two.
        rt.DestroyImmediate(&first->GetObject());
        rt.DestroyImmediate(&second->GetObject());
    }
}

TEST_F(RenderTest, CanvasesCoverTheWorldInTheirOrderAndChildrenCoverParents) {
    MakeSquare("World", kRed, {0, 0}, 1000);
    // The canvas with the higher order is created first, so creation order alone would give the
    // wrong picture.
    Canvas* top = MakeCanvas(2);
    MakeImage(&top->GetObject(), kGreen, {0, 0}, {0, 0}, {540, 1920}); // the left half
    Canvas* below = MakeCanvas(1);
    Image* panel = MakeFullImage(&below->GetObject(), kBlue);
    MakeImage(&panel->GetObject(), kInk, {1, 1}, {0, 0}, {400, 400});        // x 340..540, y 0..200
    MakeImage(&below->GetObject(), kBackground, {1, 0}, {0, 0}, {400, 400}); // a later sibling, y 760..960

    const Bitmap b = renderer.Capture(rt);
    EXPECT_TRUE(PixelIs(b, 100, 480, kGreen)); // the top canvas over everything
    EXPECT_TRUE(PixelIs(b, 400, 100, kInk));   // a child over its parent
    EXPECT_TRUE(PixelIs(b, 400, 860, kBackground));
    // The world square covers x 220..320 here and the green half ends at 270, so at x = 300 blue
    // can show only if the canvas beats a sorting order of 1000.
    EXPECT_TRUE(PixelIs(b, 300, 480, kBlue)); // the world sprite is under the UI, whatever its order
}

TEST_F(RenderTest, PartialFillsAndTintsShowOnScreen) {
    Canvas* canvas = MakeCanvas();
    // x 0..200, y 760..960, a quarter shown
    Image* ring = MakeImage(&canvas->GetObject(), Color(1, 1, 1, 1), {0, 0}, {0, 0}, {400, 400});
    ring->sprite = WhiteSprite(4, 4, 100);
    ring->color = kBlue;
    ring->fillMethod = FillMethod::Radial360;
    // A quarter of a full turn, a 90 degree wedge. The image is centred at (100, 860), and the
    // samples below each lie 50 pixels from the centre on both axes, well inside a quadrant.
    ring->fillAmount = 0.25f;
    MakeImage(&canvas->GetObject(), Color(0, 0, 0, 0.5f), {1, 1}, {0, 0}, {200, 200}); // x 440..540, y 0..100

    const Bitmap b = renderer.Capture(rt);
    EXPECT_TRUE(PixelIs(b, 150, 810, kBlue));       // the upper-right quarter is filled
    EXPECT_TRUE(PixelIs(b, 50, 810, kBackground));  // the upper-left is not
    EXPECT_TRUE(PixelIs(b, 150, 910, kBackground)); // nor the lower-right
    // Half black leaves half of each background channel: red 243 becomes about 122, within the
    // tolerance.
    EXPECT_TRUE(PixelIs(b, 490, 50, Lerp(kBackground, Color(0, 0, 0), 0.5f))); // half transparent black
}

TEST_F(RenderTest, DrawsOnlyWhenAskedUnlessToldToDrawEachFrame) {
    MakeSquare("Red", kRed, {0, 0});
    platform::HeadlessRenderer lazy;
    platform::HeadlessRenderer eager({.drawEachFrame = true});
    lazy.Render(rt);
    eager.Render(rt);
    // Render on its own draws nothing by default, so there are no pixels to read back; Capture and
    // SaveScreenshot draw on demand.
    EXPECT_TRUE(lazy.Raster().ReadPixels().rgba.empty());
    const Bitmap drawn = eager.Raster().ReadPixels();
    ASSERT_EQ(drawn.width, 540);
    EXPECT_TRUE(PixelIs(drawn, 270, 480, kRed));
}

TEST_F(RenderTest, UploadsAreDroppedWithTheirSprites) {
    SpriteRenderer* square = MakeSquare("Red", kRed, {0, 0});
    Canvas* canvas = MakeCanvas();
    Text* label = MakeLabel(&canvas->GetObject(), "Brisvan");
    renderer.Capture(rt);
    // The second capture of an unchanged scene must reuse the first one's uploads, so the counts
    // below stay at one.
    renderer.Capture(rt);
    EXPECT_EQ(renderer.Raster().CachedSprites(), 1u);
    EXPECT_EQ(renderer.Raster().CachedTexts(), 1u);

    square->sprite = WhiteSprite(10, 10, 10); // the old sprite is gone with its last holder
    label->text = "Brisvan 2";
    renderer.Capture(rt);
    // Still one because the new sprite's upload came in as the old one's went out; keeping the old
    // entry would make two.
    EXPECT_EQ(renderer.Raster().CachedSprites(), 1u);
    EXPECT_EQ(renderer.Raster().CachedTexts(), 2u); // a run is kept for a while after its last draw
}

TEST_F(RenderTest, AnEmptyScreenIsALoggedRefusalNotACrash) {
    rt.SetScreenSize({0, 0});
    EXPECT_TRUE(renderer.Capture(rt).rgba.empty());
    // The path is unusable as well, but with a zero-sized screen the log must name the missing
    // picture as the reason.
    EXPECT_FALSE(renderer.SaveScreenshot(rt, "/nonexistent/dir/x.png"));
    EXPECT_TRUE(log.Contains("nothing to draw"));

    // Now there is something to draw, so the same path fails at the saving step and gets a
    // different log line.
    rt.SetScreenSize({64, 64});
    EXPECT_FALSE(renderer.SaveScreenshot(rt, "/nonexistent/dir/x.png"));
    EXPECT_TRUE(log.Contains("cannot save"));
}

} // namespace

namespace {

TEST(FontFinderTest, FindsTheGameFontsAndRefusesStandIns) {
    const platform::GameFonts& fonts = platform::FindGameFonts();
    // Asserted, not just expected, because the lines below dereference both results.
    ASSERT_TRUE(fonts.regular && fonts.bold);
    // Equal paths would mean that one file was being used for both weights.
    EXPECT_NE(fonts.regular->path, fonts.bold->path);
    EXPECT_NE(fonts.bold->path.find("NanumSquareRound"), std::string::npos) << fonts.bold->path;
    // fontconfig answers every query with some font; one of another family is not ours.
    EXPECT_FALSE(platform::FindFontFile("No Such Family Brisvan", false));
}

} // namespace
