#include "content/board/LineTable.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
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

// The 38 pictures, then the marks under them.
constexpr Art::Mark kMarks[] = {Art::Mark::Fixed, Art::Mark::Obstacle, Art::Mark::Backing};
constexpr std::size_t kMarkCount = std::size(kMarks);
bool IsMark(std::size_t i) {
    return i >= kLineSpriteCount;
}
struct LineSet {
    float pixels = 0;
    std::array<engine::SpriteRef, kLineSpriteCount + kMarkCount> sprites;
};

// The latest table drawn, shared by every play scene of a run. Only the latest size is kept, so a
// window dragged through many sizes leaves no trail.
LineSet& Latest() {
    static LineSet set;
    return set;
}

engine::SpriteRef DrawEntry(std::size_t i, float pixels) {
    return IsMark(i) ? Art::MakeMarkSprite(kMarks[i - kLineSpriteCount], pixels)
                     : Art::MakeLineSprite(kLineSprites[i].sprite, pixels);
}

engine::SpriteRef& Entry(LineController& lines, std::size_t i) {
    if (!IsMark(i)) return lines.Field(kLineSprites[i].sprite);
    engine::SpriteRef* marks[] = {&lines.fixedMark, &lines.obstacleMark, &lines.backing};
    return *marks[i - kLineSpriteCount];
}

// The table takes the set's pictures. Returns, for each picture of the old table, the one that
// takes its place, with the old ones (held until the tiles have moved, so no new picture can take
// an old one's address).
std::unordered_map<const engine::Sprite*, engine::SpriteRef> Take(LineController& lines, const LineSet& set,
                                                                  std::vector<engine::SpriteRef>& before) {
    std::unordered_map<const engine::Sprite*, engine::SpriteRef> moved;
    for (std::size_t i = 0; i < set.sprites.size(); ++i) {
        engine::SpriteRef& field = Entry(lines, i);
        if (field && field != set.sprites[i]) {
            moved[field.get()] = set.sprites[i];
            before.push_back(field);
        }
        field = set.sprites[i];
    }
    return moved;
}

// The table takes the set's pictures, and every tile showing a picture of the old table moves to
// the new drawing of it.
void Show(LineController& lines, const LineSet& set) {
    std::vector<engine::SpriteRef> before;
    const auto moved = Take(lines, set, before);
    if (moved.empty()) return; // the first drawing: nobody shows a picture yet
    for (engine::SpriteRenderer* r : lines.GetRuntime().FindObjectsOfType<engine::SpriteRenderer>())
        if (auto it = moved.find(r->sprite.get()); it != moved.end()) r->sprite = it->second;
}

// The latest drawing stretched to `pixels`, for the pictures of the table some tile shows (the
// rest keep the latest drawing until the new one comes): ready in a moment, and the same size as
// the new drawing.
LineSet Stretched(LineController& lines, float pixels) {
    std::unordered_set<const engine::Sprite*> shown;
    for (const engine::SpriteRenderer* r : lines.GetRuntime().FindObjectsOfType<engine::SpriteRenderer>())
        shown.insert(r->sprite.get());
    const LineSet& latest = Latest();
    LineSet set{pixels, latest.sprites};
    for (std::size_t i = 0; i < set.sprites.size(); ++i)
        if (shown.contains(Entry(lines, i).get()))
            set.sprites[i] = Art::StretchLineSprite(
                *latest.sprites[i], pixels, IsMark(i) ? Art::MarkSide(pixels) : Art::LineSide(pixels));
    return set;
}

// The joined pictures of a cleared board, drawn when a clear asks for them; only the latest
// size is kept.
engine::SpriteRef Joined(LineSprite sprite, float pixels) {
    static float drawnFor = 0;
    static std::array<engine::SpriteRef, kLineSpriteCount> drawn;
    if (pixels != drawnFor) drawn = {}, drawnFor = pixels;
    engine::SpriteRef& entry = drawn[static_cast<std::size_t>(sprite)];
    if (!entry) entry = Art::MakeLineSprite(sprite, pixels, true);
    return entry;
}

} // namespace

float LineCellPixels(float screenHeight, float cameraHalfHeight) {
    if (!(screenHeight > 0) || !(cameraHalfHeight > 0)) return 0;
    return screenHeight / (2 * cameraHalfHeight) * Art::kRestingScale;
}

float DefaultLineCellPixels(float screenHeight) {
    constexpr int kLargestBoard = 8;
    return LineCellPixels(screenHeight, FittedCameraSize(CamSizeForSide(kLargestBoard)));
}

void FillLineSprites(LineController& lines, float cellPixels) {
    lines.joined = Joined;
    LineSet& latest = Latest();
    if (latest.pixels != cellPixels) {
        LineSet set{cellPixels, {}};
        for (std::size_t i = 0; i < set.sprites.size(); ++i)
            set.sprites[i] = DrawEntry(i, cellPixels);
        latest = std::move(set);
    }
    Show(lines, latest);
}

void LineTableKeeper::Stop() {
    if (task_) StopCoroutine(task_);
    task_ = 0;
    drawing_ = 0;
    Move(0); // a move under way ends at once
}

void LineTableKeeper::OnDisable() {
    Stop();
}

void LineTableKeeper::DrawNow(float pixels) {
    Stop();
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
    Stop();
    LineController* lines = GetComponent<LineController>();
    if (!lines || Latest().pixels <= 0) return;
    if (want == drawn_) {
        Show(*lines, Latest()); // back to the size the table holds
        return;
    }
    // Stretched at once, before any band of a screen painted again in bands can reach the board: a
    // copy stretched on the screen cannot be cut at a band's edge exactly, and the tiles overlap,
    // so each band that met one would paint the whole board. Its time counts in the frame's budget.
    engine::Runtime& rt = GetRuntime();
    rt.GetFrameBudget().RunNow(rt.GetTime().FrameCount(), [&] { Show(*lines, Stretched(*lines, want)); });
    drawing_ = want;
    task_ = StartCoroutine(Draw(want, settle));
}

bool LineTableKeeper::Move(long long pixels) {
    long long moved = 0;
    for (; moving_.next < moving_.tiles.size(); ++moving_.next) {
        if (pixels > 0 && moved >= pixels) return true;
        engine::SpriteRenderer* r = moving_.tiles[moving_.next].Get();
        if (!r) continue;
        auto it = moving_.to.find(r->sprite.get());
        if (it == moving_.to.end()) continue; // given another picture meanwhile
        r->sprite = it->second;
        moved += static_cast<long long>(r->sprite->bitmap->width) * r->sprite->bitmap->height;
    }
    moving_ = {};
    return false;
}

engine::Task LineTableKeeper::Draw(float pixels, double settle) {
    if (settle > 0) co_await engine::WaitSeconds{settle};
    LineSet set{pixels, {}};
    engine::Runtime& rt = GetRuntime();
    for (std::size_t i = 0; i < set.sprites.size(); ++i)
        while (!rt.GetFrameBudget().Run(rt.GetTime().FrameCount(),
                                        [&] { set.sprites[i] = DrawEntry(i, pixels); }))
            co_await engine::NextFrame{};
    Latest() = set;
    drawn_ = pixels;
    if (LineController* lines = GetComponent<LineController>()) {
        // New tiles take the table's pictures from now on; those showing the stretched ones move
        // over, top first, a few a frame.
        moving_.to = Take(*lines, set, moving_.from);
        for (engine::SpriteRenderer* r : rt.FindObjectsOfType<engine::SpriteRenderer>())
            if (moving_.to.contains(r->sprite.get())) moving_.tiles.push_back(engine::HandleTo(r));
        std::stable_sort(moving_.tiles.begin(), moving_.tiles.end(), [](const auto& a, const auto& b) {
            return a->GetTransform().Position().y > b->GetTransform().Position().y;
        });
        // Without a frame budget (a backend that paints whole frames) they all move at once.
        const long long perFrame = rt.GetFrameBudget().SecondsPerFrame() > 0 ? kMovedPixelsPerFrame : 0;
        while (Move(perFrame))
            co_await engine::NextFrame{};
    }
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
