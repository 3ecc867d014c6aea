/*
 * Turns a stored board into a saved picture without a window. It copies the slots, shuffles the
 * copy if a seed was given, asks the rules whether that layout is cleared, then builds a small
 * scene on a headless runtime and has the renderer save it. The shuffle comes before the verdict
 * and the verdict before the tiles, because the one cleared flag picks the colour of the whole
 * board.
 */
#include "tools/cli/Render.h"

#include <cmath>
#include <map>

#include "content/Palette.h"
#include "content/art/LineArt.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/LineSprites.h"
#include "game/board/Rotation.h"
#include "platform/headless/HeadlessBackend.h"
#include "tools/lib/Documents.h"

namespace Brisvan::Tools {

namespace {

// The tile's resting scale, as the slot sets it when it is initialised.
constexpr float kTileScale = 1.035f;

engine::Color TileColor(bool cleared, bool dark) {
    // An uncleared tile takes the default colour of the theme not in force, a cleared one the
    // clear colour of the theme in force.
    if (cleared) return dark ? Palette::ClearDark : Palette::ClearLight;
    return dark ? Palette::DefaultLight : Palette::DefaultDark;
}

} // namespace

engine::Result<bool> RenderBoard(const BData& board, const RenderOptions& options) {
    BoardState slots = StateOf(board);
    if (options.shuffleSeed) {
        // One random source serves the whole loop, so the picture depends on both the seed and the
        // slot order.
        engine::RandomSource random(*options.shuffleSeed);
        for (std::size_t i = 0; i < slots.Size(); ++i)
            RotateRand(slots, i, DrawShuffleTurns(random));
    }
    // The verdict writes meeting counts into the board it is given, so it gets a copy.
    BoardState counted = slots;
    const bool cleared = ClearVerdict(counted).AllMet();

    platform::HeadlessBackend::Options backendOptions;
    backendOptions.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    platform::HeadlessBackend backend(backendOptions);
    engine::Runtime runtime(backend.Services());
    runtime.SetScreenSize(backendOptions.screenSize);

    // Framed as the game frames it, tall screens included.
    const float camSize =
        FittedCameraSize(CamSizeForSide(std::max(board.h, board.v)), std::max(board.h, board.v),
                         static_cast<float>(options.width) / static_cast<float>(options.height));
    auto* camera = runtime.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = camSize;
    camera->backgroundColor = options.dark ? Palette::DefaultDark : Palette::DefaultLight;

    // Pixels along one tile's side: the camera shows 2 * camSize units over the picture's height.
    // At height 960 and camSize 5 a unit is 96 pixels; times 1.035 that is 99.36, rounded up to
    // 100.
    const int cellPixels =
        static_cast<int>(std::ceil(static_cast<float>(options.height) / (2 * camSize) * kTileScale));
    std::map<LineSprite, engine::SpriteRef> sprites;
    engine::Object* boardObject = runtime.CreateObject(board.name.empty() ? "Board" : board.name);
    // The tiles are children of this object, so they turn with it and their positions below stay
    // in the unturned grid.
    boardObject->transform.localEulerAngles = {0, 0, BoardTurnDegrees(board.r)};
    for (const SlotRecord& slot : slots.Slots()) {
        engine::Object* tile = runtime.CreateObject("Slot", boardObject);
        const SlotPosition at = GetSlotPos(board.h, board.v, slot.X, slot.Y);
        tile->transform.localPosition = {at.x, at.y, 0};
        tile->transform.localScale = {kTileScale, kTileScale, kTileScale};
        // A lone diagonal stub keeps the slot template's picture, which shows no line.
        const LineSprite sprite = ChooseLineSprite(slot.Flags).value_or(LineSprite::noline);
        // The lookup adds an empty entry for a picture not met before; it is filled once, then
        // shared by the tiles that show the same lines.
        auto& made = sprites[sprite];
        if (!made) made = Art::MakeLineSprite(sprite, cellPixels);
        auto* renderer = tile->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = made;
        renderer->color = TileColor(cleared, options.dark);
    }
    if (!backend.Renderer().SaveScreenshot(runtime, options.png))
        return engine::Result<bool>::Fail("cannot draw or save the picture");
    return true;
}

} // namespace Brisvan::Tools
