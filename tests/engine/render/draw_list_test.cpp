// What the scenes turn into: order, placement and what is left out of a frame's draw list; a
// builder kept from frame to frame gives the same lists as a fresh one.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/FrameDiff.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace engine;

// The sprite measures w / ppu by h / ppu world units, so 20 x 10 pixels at 10 per unit give 2 x 1.
// Each call makes a new sprite, which lets tests recognise a drawn quad by its sprite pointer.
SpriteRef SolidSprite(int w, int h, float ppu, Vec2 pivot = {0.5f, 0.5f}) {
    auto bitmap = std::make_shared<Bitmap>(w, h);
    auto sprite = std::make_shared<Sprite>();
    sprite->bitmap = bitmap;
    sprite->pixelsPerUnit = ppu;
    sprite->pivot = pivot;
    return sprite;
}

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Builds small scenes and compares the draw lists they turn into. Tests change the scene through
// the helpers and then call Drawn(), which runs the one long-lived builder and checks it against a
// fresh build, so every such call is also a test of what the builder remembers.
class DrawListTest : public testing_support::RuntimeFixture {
protected:
    DrawListTest() { rt.SetScreenSize({540, 960}); }

    // 100 pixels per world unit on a 540 x 960 screen.
    Camera* MakeCamera(Vec3 at = {}) {
        Object* o = rt.CreateObject("Camera");
        o->transform.localPosition = at;
        auto* camera = o->AddComponent<Camera>();
        // This is half the visible height: 9.6 units over 960 pixels make the 100 pixels per unit
        // that the expected positions rely on.
        camera->orthographicSize = 4.8f;
        camera->backgroundColor = Color::FromHex(0xF3EFE6);
        return camera;
    }
    SpriteRenderer* MakeSprite(const char* name, int order, Object* parent = nullptr) {
        auto* sr = rt.CreateObject(name, parent)->AddComponent<SpriteRenderer>();
        // 10 pixels at 10 per unit make a sprite of one world unit, or 100 screen pixels with the
        // test camera.
        sr->sprite = SolidSprite(10, 10, 10);
        sr->sortingOrder = order;
        return sr;
    }
    Canvas* MakeCanvas(int order) {
        auto* canvas = rt.CreateObject("Canvas")->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        return canvas;
    }
    // Gives the object its RectTransform before the graphic and returns the graphic; tests reach
    // the rectangle through GetComponent.
    template <class G> G* MakeUi(const char* name, Object* parent) {
        Object* o = rt.CreateObject(name, parent);
        o->AddComponent<RectTransform>();
        return o->AddComponent<G>();
    }

    // The list of a builder kept across the test's changes, checked against a fresh one.
    std::vector<const DrawCommand*> Drawn() {
        // The returned pointers lead into this member, so they and any references taken from them
        // last only until the next Drawn() call replaces the list.
        list = kept.Build(rt);
        ExpectSameAsFresh();
        std::vector<const DrawCommand*> out;
        // Command 0 is the clear, which is left out here; list.commands still counts it.
        for (std::size_t i = 1; i < list.commands.size(); ++i)
            out.push_back(&list.commands[i]);
        return out;
    }
    // Builds with the kept builder once more although nothing has changed since Drawn() did, so a
    // repeated build must match a fresh one too. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void ExpectSameAsFresh() {
        const DrawList fresh = BuildDrawList(rt);
        const DrawList again = kept.Build(rt);
        ASSERT_EQ(again.commands.size(), fresh.commands.size());
        for (std::size_t i = 0; i < fresh.commands.size(); ++i)
            EXPECT_TRUE(SameCommand(again.commands[i], fresh.commands[i])) << "command " << i;
    }
    // Lives as long as the test, so whatever it keeps from one build is there when the scene has
    // changed for the next.
    DrawListBuilder kept;
    DrawList list;
};

TEST_F(DrawListTest, ClearsWithTheCameraBackgroundOrBlackWithoutOne) {
    // The scene is still empty, yet the list holds the clear, so a frame without a camera is
    // painted over as well.
    DrawList none = BuildDrawList(rt);
    ASSERT_EQ(none.commands.size(), 1u);
    EXPECT_EQ(std::get<ClearCommand>(none.commands[0]).color, Color(0, 0, 0, 1));

    MakeCamera();
    DrawList withCamera = BuildDrawList(rt);
    EXPECT_EQ(std::get<ClearCommand>(withCamera.commands[0]).color, Color::FromHex(0xF3EFE6));
    EXPECT_EQ(withCamera.screenSize, Vec2(540, 960));
}

TEST_F(DrawListTest, WorldSpritesMapToTopLeftPixelsThroughCameraAndTransforms) {
    // The camera stands one unit to the right, level with the parent's x, so the sprite's pivot
    // falls on the middle column, x = 270.
    MakeCamera({1, 0, -10});
    Object* parent = rt.CreateObject("Parent");
    parent->transform.localPosition = {1, 2, 0};
    parent->transform.localScale = {2, 2, 1};
    SpriteRenderer* sr = MakeSprite("Child", 0, parent);
    sr->GetObject().transform.localEulerAngles = {0, 0, 90};
    sr->sprite = SolidSprite(20, 10, 10, {0, 0}); // 2 x 1 units, pivot at the lower-left

    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const auto& quad = std::get<QuadCommand>(*drawn[0]);
    // The rectangle is in the sprite's own units, measured from the pivot: with the pivot in the
    // corner it starts at 0 and is 20 / 10 = 2 wide. The parent's scale shows up in toScreen, not
    // here.
    EXPECT_EQ(quad.rect.x, 0);
    EXPECT_EQ(quad.rect.width, 2);
    // The pivot sits at world (1, 2): above the camera by two units -> (270, 280).
    ExpectNear(quad.toScreen.Apply({0, 0}), {270, 280});
    // Local +x turns to world +y and doubles: 2 units -> 4 units up the screen.
    ExpectNear(quad.toScreen.Apply({2, 0}), {270, -120});
    // Local +y turns to world -x and doubles: 1 unit becomes 2, or 200 pixels to the left of 270.
    ExpectNear(quad.toScreen.Apply({0, 1}), {70, 280});
}

TEST_F(DrawListTest, SpritesFollowSortingOrderThenHierarchy) {
    MakeCamera();
    SpriteRenderer* a = MakeSprite("A", 2);
    SpriteRenderer* b = MakeSprite("B", 1);
    SpriteRenderer* c = MakeSprite("C", 2, &b->GetObject()); // a child: after its parent in hierarchy order
    SpriteRenderer* d = MakeSprite("D", -1);
    // D and B come first by their orders -1 and 1. A and C share order 2, so the hierarchy
    // decides: A is the earlier root, and C sits under B, which follows A.
    std::vector<SpriteRef> expected{d->sprite, b->sprite, a->sprite, c->sprite};

    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::get<QuadCommand>(*drawn[i]).sprite, expected[i]) << i;
}

TEST_F(DrawListTest, CanvasesDrawAfterTheWorldInTheirOrderEachDepthFirst) {
    MakeCamera();
    Canvas* late = MakeCanvas(5);
    Image* lateImage = MakeUi<Image>("Late", &late->GetObject());
    Canvas* early = MakeCanvas(-3);
    Image* parent = MakeUi<Image>("Parent", &early->GetObject());
    Image* child = MakeUi<Image>("Child", &parent->GetObject());
    Text* sibling = MakeUi<Text>("Sibling", &early->GetObject());
    sibling->text = "x";
    Object* inner = rt.CreateObject("Inner", &child->GetObject());
    inner->AddComponent<Canvas>()->sortingOrder = 100; // nested: draws in place, not by its order
    Image* innerImage = MakeUi<Image>("InnerImage", inner);
    SpriteRenderer* world = MakeSprite("World", 1000);
    // The images have no sprite and draw as plain colored quads, so a color of its own is what
    // identifies each one in the list.
    lateImage->color = Color(1, 0, 0);
    parent->color = Color(0, 1, 0);
    child->color = Color(0, 0, 1);
    innerImage->color = Color(1, 1, 0);

    auto drawn = Drawn();
    // One world sprite, four images and one text; the canvases themselves add no commands.
    ASSERT_EQ(drawn.size(), 6u);
    auto colorOf = [&](int i) { return std::get<QuadCommand>(*drawn[i]).color; };
    EXPECT_EQ(std::get<QuadCommand>(*drawn[0]).sprite, world->sprite); // the world first, whatever its order
    EXPECT_EQ(colorOf(1), parent->color);
    EXPECT_EQ(colorOf(2), child->color);
    EXPECT_EQ(colorOf(3), innerImage->color);              // a nested canvas draws in place, inside the child
    EXPECT_EQ(std::get<TextCommand>(*drawn[4]).text, "x"); // the sibling after the parent's subtree
    EXPECT_EQ(colorOf(5), lateImage->color);               // the canvas of the higher order last
}

// Each change that decides what draws, or in what order, reaches a kept builder.
TEST_F(DrawListTest, AKeptBuilderFollowsEveryChangeOfTheScene) {
    MakeCamera();
    Canvas* canvas = MakeCanvas(0);
    SpriteRenderer* a = MakeSprite("A", 0);
    SpriteRenderer* b = MakeSprite("B", 0);
    Object* box = rt.CreateObject("Box", &canvas->GetObject());
    box->AddComponent<RectTransform>();
    Image* image = MakeUi<Image>("I", box);
    Text* text = MakeUi<Text>("T", box);
    text->text = "t";
    // Lets the kept builder see the scene once before the first change, so that the changes below
    // meet a builder that already remembers something.
    Drawn();
    ASSERT_EQ(list.commands.size(), 5u); // the clear, two sprites, the image and the text
    struct Change {
        const char* what;
        std::function<void()> make;
        // The count includes the clear and is cumulative, as the changes build on each other.
        std::size_t commands; // after it
    };
    // The counts in short: the scene starts at 5 and C makes 6. Hiding the box takes the image and
    // the text away, leaving 4; with the image off as well, showing the box brings back just the
    // text, 5. Near the end, destroying A takes B and C with it, since B was moved under A, and
    // leaves the clear and three images.
    const Change changes[] = {
        {"a sprite added", [&] { MakeSprite("C", 0, &b->GetObject()); }, 6},
        {"a sprite switched off", [&] { a->SetEnabled(false); }, 5},
        {"and on", [&] { a->SetEnabled(true); }, 6},
        {"moved to the end", [&] { a->GetObject().SetAsLastSibling(); }, 6},
        {"moved under another", [&] { b->GetObject().SetParent(&a->GetObject()); }, 6},
        {"a parent switched off", [&] { box->SetActive(false); }, 4},
        {"a picture switched off while hidden", [&] { image->SetEnabled(false); }, 4},
        {"the parent on again", [&] { box->SetActive(true); }, 5},
        {"the picture on again", [&] { image->SetEnabled(true); }, 6},
        {"a text removed", [&] { rt.Destroy(text); }, 5},
        {"an image added to a plain object", [&] { box->AddComponent<Image>(); }, 6},
        {"the canvas switched off", [&] { canvas->SetEnabled(false); }, 4},
        {"a second canvas", [&] { MakeUi<Image>("J", &MakeCanvas(-1)->GetObject()); }, 5},
        {"the first canvas on again", [&] { canvas->SetEnabled(true); }, 7},
        {"its order changed", [&] { canvas->sortingOrder = -5; }, 7},
        {"a sprite destroyed with its children", [&] { rt.DestroyImmediate(&a->GetObject()); }, 4},
    };
    // The order of the rows matters: moving, dropping or adding one shifts the counts of those
    // after it.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Drawn(); // the same as a fresh list
        EXPECT_EQ(list.commands.size(), change.commands);
    }
}

TEST_F(DrawListTest, LeavesOutWhatCannotShow) {
    MakeCamera();
    Canvas* canvas = MakeCanvas(0);
    struct Case {
        const char* what;
        // Spoils all three kinds at once, so one expected count of zero covers sprite, image and
        // text.
        std::function<void(SpriteRenderer&, Image&, Text&)> spoil;
    };
    const Case cases[] = {
        {"transparent", [](SpriteRenderer& s, Image& i, Text& t) { s.color.a = i.color.a = t.color.a = 0; }},
        {"disabled", [](SpriteRenderer& s, Image& i,
                        Text& t) { s.SetEnabled(false), i.SetEnabled(false), t.SetEnabled(false); }},
        {"inactive",
         [](SpriteRenderer& s, Image& i, Text& t) {
             // Switches off the objects, where the case before switched off the components; both
             // ways have to keep a graphic out.
             s.GetObject().SetActive(false), i.GetObject().SetActive(false), t.GetObject().SetActive(false);
         }},
        {"empty",
         [](SpriteRenderer& s, Image& i, Text& t) {
             s.sprite = nullptr;
             // An image without a sprite still draws its color, as these images do before they are
             // spoiled, so it is emptied through a fill of zero rather than by taking a picture
             // away.
             i.fillMethod = FillMethod::Radial360, i.fillAmount = 0;
             t.text.clear();
         }},
        {"scaled to nothing",
         [](SpriteRenderer& s, Image& i, Text& t) {
             // Sets the scale on the object's transform, the same way for the world sprite and the
             // two canvas elements.
             for (Object* o : {&s.GetObject(), &i.GetObject(), &t.GetObject()})
                 o->transform.localScale = {0, 0, 0};
         }},
        {"off screen", [](SpriteRenderer& s, Image& i, Text& t) {
             // At 100 pixels per unit this is 6000 pixels up, far beyond a screen 960 high. The
             // canvas offsets below come to 1000 pixels left and 1500 up, as a canvas unit is half
             // a pixel.
             s.GetObject().transform.localPosition = {0, 60, 0};             // world units
             i.GetComponent<RectTransform>()->anchoredPosition = {-2000, 0}; // canvas units
             t.GetComponent<RectTransform>()->anchoredPosition = {0, 3000};
         }}};
    for (const Case& c : cases) {
        SpriteRenderer* sprite = MakeSprite("S", 0);
        Image* image = MakeUi<Image>("I", &canvas->GetObject());
        Text* text = MakeUi<Text>("T", &canvas->GetObject());
        text->text = "shown";
        // Shows that the three do draw before they are spoiled; without this, a zero afterwards
        // would prove nothing.
        EXPECT_EQ(Drawn().size(), 3u) << c.what;
        c.spoil(*sprite, *image, *text);
        EXPECT_EQ(Drawn().size(), 0u) << c.what;
        // The camera and canvas stay for the whole test, so each case removes its own three
        // objects or the next count of 3 would be wrong.
        rt.DestroyImmediate(&sprite->GetObject());
        rt.DestroyImmediate(&image->GetObject());
        rt.DestroyImmediate(&text->GetObject());
    }
}

TEST_F(DrawListTest, KeepsWhatReachesTheScreenInPartAndTextsOverflowingTheirBox) {
    MakeCamera();
    Canvas* canvas = MakeCanvas(0);                              // canvas units are twice the screen's pixels
    SpriteRenderer* sprite = MakeSprite("S", 0);                 // a world unit wide
    // The center lands at 270 - 300 = -30 pixels and half the width is 50, which puts the right
    // edge at 20.
    sprite->GetObject().transform.localPosition = {-3.0f, 0, 0}; // its right edge 20 px inside
    Image* image = MakeUi<Image>("I", &canvas->GetObject());
    image->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    // 1000 units are 500 pixels above the middle of the screen, so the center is at y = -20. The
    // image is 50 pixels high and ends at y = 5, leaving 5 of its 50 pixels visible.
    image->GetComponent<RectTransform>()->anchoredPosition = {0, 1000}; // its lowest tenth on the screen
    Text* text = MakeUi<Text>("T", &canvas->GetObject());
    text->text = "a text wider than its box";
    text->GetComponent<RectTransform>()->sizeDelta = {100, 50};
    // The center is at 270 - 310 = -40 pixels and the box is 50 wide, so it ends at -15. The text
    // must still be in the list, which means that its box alone cannot decide whether it is left
    // out.
    text->GetComponent<RectTransform>()->anchoredPosition = {-620,
                                                             0}; // the box ends 15 px left of the screen
    EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(DrawListTest, TextsGetScreenPixelSizesAndAnUprightBoxOnTheScreen) {
    Canvas* canvas = MakeCanvas(0); // 540 x 960 against 1080 x 1920: scale 0.5
    Text* text = MakeUi<Text>("Label", &canvas->GetObject());
    text->text = "가 Brisvan";
    text->fontSize = 80;
    text->bold = true;
    auto* rt_ = text->GetComponent<RectTransform>();
    // Anchor and pivot are both at the top center, so the box hangs from a point 100 units, or 50
    // pixels, below the middle of the screen's top edge.
    rt_->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt_->pivot = {0.5f, 1};
    rt_->anchoredPosition = {0, -100};
    rt_->sizeDelta = {800, 200};

    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const auto& cmd = std::get<TextCommand>(*drawn[0]);
    // The canvas scale goes into the font size and the box: 80 x 0.5 = 40, and 800 x 200 units
    // become 400 x 100 pixels.
    EXPECT_EQ(cmd.pixelSize, 40);
    EXPECT_TRUE(cmd.bold);
    ExpectNear(cmd.boxSize, {400, 100});
    // The pivot is at (270, 50) and half of the 400 pixel width lies to its left, so the corner is
    // at x = 70.
    ExpectNear(cmd.toScreen.Apply({0, 0}), {70, 50});       // the box's top-left
    ExpectNear(cmd.toScreen.Apply({400, 100}), {470, 150}); // its bottom-right

    // Turning the element turns the box about its pivot, without changing the font's size.
    text->GetObject().transform.localEulerAngles = {0, 0, 90};
    // This call replaces the list that cmd refers to, so cmd must not be read after it.
    const auto& turned = std::get<TextCommand>(*Drawn()[0]);
    EXPECT_EQ(turned.pixelSize, 40);
    // The corner was 200 pixels to the left of the pivot at (270, 50); a quarter turn
    // counterclockwise takes it 200 pixels straight down.
    ExpectNear(turned.toScreen.Apply({0, 0}), {270, 250}); // the top-left corner swings below the pivot
}

TEST_F(DrawListTest, ImagesCarryTheirSliceScaleFillAndPreservedAspect) {
    Canvas* canvas = MakeCanvas(0);
    Image* image = MakeUi<Image>("Card", &canvas->GetObject());
    // A copy that the test holds on to and can edit after the image has taken it, as it does with
    // the border further down.
    auto sprite = std::make_shared<Sprite>(*SolidSprite(40, 20, 50));
    image->sprite = sprite;
    image->preserveAspect = true;
    image->fillMethod = FillMethod::Vertical;
    image->fillAmount = 0.25f;
    image->GetComponent<RectTransform>()->sizeDelta = {100, 100};

    // Copied out of the list rather than referenced, so it outlives the next Drawn() call and can
    // be assigned again.
    auto quad = std::get<QuadCommand>(*Drawn()[0]);
    EXPECT_FALSE(quad.sliced);
    EXPECT_FLOAT_EQ(quad.rect.width, 100);
    EXPECT_FLOAT_EQ(quad.rect.height, 50); // 2:1 like the bitmap, centred on the pivot
    // The 40 x 20 bitmap fits the 100 x 100 rectangle at 100 x 50, and half of that height lies
    // below the pivot.
    EXPECT_FLOAT_EQ(quad.rect.y, -25);
    EXPECT_EQ(quad.fillMethod, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(quad.fillAmount, 0.25f);

    // Only the shared sprite changes, not the image, and the next build has to pick that up. A
    // single border is enough to make the quad sliced.
    sprite->borderLeft = 4; // sliced sprites fill their whole rectangle
    quad = std::get<QuadCommand>(*Drawn()[0]);
    EXPECT_TRUE(quad.sliced);
    // preserveAspect is still set here, and slicing takes precedence over it.
    EXPECT_FLOAT_EQ(quad.rect.height, 100);
    EXPECT_FLOAT_EQ(quad.borderScale, 2); // 100 reference units per 50 bitmap pixels
}

} // namespace
