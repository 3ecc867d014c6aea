#include "content/board/LineTable.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "content/art/LineArt.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/BoardBase.h"
#include "game/board/BoardLayout.h"
#include "game/board/LineController.h"
#include "game/screens/PlayController.h"

namespace Brisvan {
namespace {

// The 38 pictures, then the rivet.
constexpr std::size_t kRivetEntry = kLineSpriteCount;
struct LineSet {
    float pixels = 0;
    std::array<engine::SpriteRef, kLineSpriteCount + 1> sprites;
};

// The latest table drawn, shared by every play scene of a run. Only the latest size is kept, so a
// window dragged through many sizes leaves no trail.
LineSet& Latest() {
    static LineSet set;
    return set;
}

engine::SpriteRef DrawEntry(std::size_t i, float pixels) {
    return i == kRivetEntry ? Art::MakeRivetSprite(pixels) : Art::MakeLineSprite(kLineSprites[i].sprite, pixels);
}

engine::SpriteRef& Entry(LineController& lines, std::size_t i) {
    return i == kRivetEntry ? lines.rivet : lines.Field(kLineSprites[i].sprite);
}

// The table takes the set's pictures, and every tile showing a picture of the old table moves to
// the new drawing of it.
void Show(LineController& lines, const LineSet& set) {
    // Held until the tiles have moved, so no new picture can take an old one's address.
    std::vector<engine::SpriteRef> before;
    std::unordered_map<const engine::Sprite*, engine::SpriteRef> moved;
    for (std::size_t i = 0; i < set.sprites.size(); ++i) {
        engine::SpriteRef& field = Entry(lines, i);
        if (field && field != set.sprites[i]) {
            moved[field.get()] = set.sprites[i];
            before.push_back(field);
        }
        field = set.sprites[i];
    }
    if (moved.empty()) return; // the first drawing: nobody shows a picture yet
    for (engine::SpriteRenderer* r : lines.GetRuntime().FindObjectsOfType<engine::SpriteRenderer>())
        if (auto it = moved.find(r->sprite.get()); it != moved.end()) r->sprite = it->second;
}

} // namespace

float LineCellPixels(float screenHeight, float cameraHalfHeight) {
    if (!(screenHeight > 0) || !(cameraHalfHeight > 0)) return 0;
    return screenHeight / (2 * cameraHalfHeight) * Art::kRestingScale;
}

float DefaultLineCellPixels(float screenHeight) {
    constexpr int kLargestBoard = 8;
    return LineCellPixels(screenHeight, FittedCameraSize(GetCamSizebyBoardSize(kLargestBoard)));
}

void FillLineSprites(LineController& lines, float cellPixels) {
    LineSet& latest = Latest();
    if (latest.pixels != cellPixels) {
        LineSet set{cellPixels, {}};
        for (std::size_t i = 0; i < set.sprites.size(); ++i)
            set.sprites[i] = DrawEntry(i, cellPixels);
        latest = std::move(set);
    }
    Show(lines, latest);
}

void LineTableKeeper::DrawNow(float pixels) {
    if (task_) StopCoroutine(task_);
    task_ = 0;
    drawing_ = 0;
    if (LineController* lines = GetComponent<LineController>()) FillLineSprites(*lines, pixels);
    drawn_ = wanted_ = pixels;
}

void LineTableKeeper::Update() {
    const float want = measure ? measure(GetRuntime()) : 0;
    if (want <= 0 || want == wanted_) return;
    wanted_ = want;
    const double now = GetRuntime().GetTime().Now();
    // A lone change is drawn for at once; one hard on the heels of another waits for the last.
    const double settle = now - lastChange_ < kSettleSeconds ? kSettleSeconds : 0;
    lastChange_ = now;
    if (task_) StopCoroutine(task_);
    task_ = 0;
    drawing_ = 0;
    if (want == drawn_) return; // back to the size the table holds
    drawing_ = want;
    task_ = StartCoroutine(Draw(want, settle));
}

engine::Task LineTableKeeper::Draw(float pixels, double settle) {
    if (settle > 0) co_await engine::WaitSeconds{settle};
    LineSet set{pixels, {}};
    long long budget = kPixelsPerFrame;
    for (std::size_t i = 0; i < set.sprites.size(); ++i) {
        if (budget <= 0) {
            co_await engine::NextFrame{};
            budget = kPixelsPerFrame;
        }
        set.sprites[i] = DrawEntry(i, pixels);
        budget -= static_cast<long long>(set.sprites[i]->bitmap->width) * set.sprites[i]->bitmap->height;
    }
    Latest() = set;
    if (LineController* lines = GetComponent<LineController>()) Show(*lines, set);
    drawn_ = pixels;
    drawing_ = 0;
    task_ = 0;
}

void KeepLineSpritesDrawn(LineController& lines) {
    auto* keeper = lines.GetObject().AddComponent<LineTableKeeper>();
    keeper->measure = [](const engine::Runtime& rt) -> float {
        const PlayController* play = PlayController::Instance();
        const BoardBase* board = play ? play->CurrentBoard.Get() : nullptr;
        return board ? LineCellPixels(rt.ScreenSize().y, board->FittedSize()) : 0;
    };
    // The table must hold pictures before the first board takes its own: the last one drawn in
    // this run, or the quickest size to draw. The board's own size follows in a few frames.
    const float latest = Latest().pixels;
    keeper->DrawNow(latest > 0 ? latest : DefaultLineCellPixels(lines.GetRuntime().ScreenSize().y));
}

} // namespace Brisvan
