/*
 * Builds a fixed scene straight from constants: a camera, nine line tiles under one board object,
 * and a canvas with texts and two rounded shapes. Objects get their place and colour first and
 * hold no picture of their own. The pictures come from two DrawForScreen callbacks, one for the
 * tiles and one for the canvas shapes, each drawing at the pixel size it is handed. Those
 * callbacks outlive the build function, so they capture handles and look each one up before use.
 */
#include "content/scenes/DemoScene.h"

#include <cmath>
#include <vector>

#include "content/Palette.h"
#include "content/art/LineArt.h"
#include "content/art/Shapes.h"
#include "content/ui/ScreenArt.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardLayout.h"

namespace Brisvan {
namespace {

struct Tile {
    // Grid cell, with y counting upward: the corner at 0, 0 opens up and right, and meets the
    // vertical at 0, 1.
    int x, y;
    LineSprite sprite;
};

// One closed loop around an empty centre.
constexpr Tile kTiles[] = {
    {0, 0, LineSprite::up_right},   {1, 0, LineSprite::horizontal}, {2, 0, LineSprite::up_left},
    {0, 1, LineSprite::vertical},   {1, 1, LineSprite::noline},     {2, 1, LineSprite::vertical},
    {0, 2, LineSprite::down_right}, {1, 2, LineSprite::horizontal}, {2, 2, LineSprite::down_left},
};

// Both anchors are the same point, so `pos` is measured from that point of the parent and `size`
// is the full size, not a margin.
engine::RectTransform* AddRect(engine::Object* o, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

} // namespace

void BuildDemoScene(engine::Runtime& runtime) {
    // Half the view's height in world units. The camera and the tile size measure below both use
    // it and must agree, or the pictures no longer match the screen's pixels.
    constexpr float kCamSize = 5.5f;
    engine::Object* cameraObject = runtime.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCamSize;
    camera->backgroundColor = Palette::DefaultLight;

    engine::Object* board = runtime.CreateObject("Board");
    std::vector<engine::Handle<engine::SpriteRenderer>> tiles;
    for (const Tile& t : kTiles) {
        engine::Object* tile = runtime.CreateObject("Slot", board);
        const SlotPosition p = GetSlotPos(3, 3, t.x, t.y);
        tile->transform.localPosition = {p.x, p.y - 0.5f, 0};
        tile->transform.localScale = {1.035f, 1.035f, 1.035f};
        auto* sr = tile->AddComponent<engine::SpriteRenderer>();
        sr->color = Palette::DefaultDark;
        tiles.push_back(engine::HandleTo(sr));
    }
    DrawForScreen(
        *board,
        [tiles](float cellPixels) {
            // Handles were pushed in the order of kTiles, so one index finds both the tile and its
            // picture; keep the two in step.
            for (std::size_t i = 0; i < tiles.size(); ++i)
                if (engine::SpriteRenderer* sr = tiles[i].Get())
                    sr->sprite = Art::MakeLineSprite(kTiles[i].sprite, static_cast<int>(cellPixels));
        },
        [](const engine::Runtime& rt, const engine::Object&) {
            // Pixels per world unit, rounded up to a whole number so the cast to int above drops
            // nothing: a screen 1920 tall gives 1920 / 11 = 174.5, so 175.
            return std::ceil(rt.ScreenSize().y / (2 * kCamSize));
        });

    engine::Object* canvasObject = runtime.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();

    engine::Object* title = runtime.CreateObject("Title", canvasObject);
    AddRect(title, {0.5f, 1}, {0, -380}, {1000, 160});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->text = "Brisvan 2";
    titleText->fontSize = 120;
    titleText->bold = true;
    titleText->color = Palette::DefaultDark;

    engine::Object* rule = runtime.CreateObject("Rule", canvasObject);
    AddRect(rule, {0.5f, 1}, {0, -480}, {420, 10});
    auto* ruleImage = rule->AddComponent<engine::Image>();
    ruleImage->color = Palette::ClearLight;

    engine::Object* button = runtime.CreateObject("StartButton", canvasObject);
    AddRect(button, {0.5f, 0}, {0, 420}, {560, 150});
    auto* buttonImage = button->AddComponent<engine::Image>();
    buttonImage->color = Palette::DefaultDark;
    // The radii 5 and 75 are half the heights 10 and 150, so both shapes end in half circles;
    // change a height and its radius together.
    DrawForScreen(*canvasObject,
                  [rule = engine::HandleTo(ruleImage), body = engine::HandleTo(buttonImage)](float scale) {
                      if (engine::Image* i = rule.Get()) i->sprite = Art::MakeRoundedRect(5, scale);
                      if (engine::Image* i = body.Get()) i->sprite = Art::MakeRoundedRect(75, scale);
                  });
    engine::Object* label = runtime.CreateObject("Label", button);
    auto* labelRect = AddRect(label, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Replaces the centre anchor just set: with corner anchors and a zero size the label spans the
    // whole button and follows its size.
    labelRect->SetAnchors({0, 0}, {1, 1});
    auto* labelText = label->AddComponent<engine::Text>();
    labelText->text = "Start";
    labelText->fontSize = 64;
    labelText->bold = true;
    labelText->color = Palette::DefaultLight;

    engine::Object* hint = runtime.CreateObject("Hint", canvasObject);
    AddRect(hint, {0.5f, 0}, {0, 250}, {1000, 60});
    auto* hintText = hint->AddComponent<engine::Text>();
    hintText->text = "Tap a tile to turn it · 타일을 눌러 돌리세요";
    hintText->fontSize = 34;
    hintText->color = Palette::DefaultDark.WithAlpha(Palette::SecondaryTextAlpha);
}

} // namespace Brisvan
