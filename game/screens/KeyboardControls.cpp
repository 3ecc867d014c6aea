#include "game/screens/KeyboardControls.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Affine.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardBase.h"
#include "game/board/BoardLayout.h"
#include "game/board/SlotBase.h"
#include "game/screens/ButtonNames.h"
#include "game/screens/LevelSelectController.h"
#include "game/screens/PlayController.h"
#include "game/screens/TileScreenPoint.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/CardKeys.h"
#include "game/ui/MessageController.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/OptionController.h"

namespace Brisvan {

namespace {

using engine::Key;

// The outline's measures in a tile of this many pixels; it is drawn at the board's own pixel
// size, so the software renderer copies it pixel for pixel.
constexpr float kCursorDesignPixels = 128;
constexpr float kCursorRadius = 22;     // corner
constexpr float kCursorThickness = 7;   // line
constexpr int kCursorSortingOrder = 50; // over the tiles and their lines
constexpr int kKeyFinger = 97;          // the finger a key taps with in touch mode, clear of real ones

// A white rounded outline of one tile `pixels` wide, its outer edge on the tile's, so the
// renderer's colour gives it the theme's.
engine::SpriteRef MakeCursorSprite(float pixels) {
    pixels = std::max(pixels, 4.0f);
    const int size = static_cast<int>(std::ceil(pixels));
    const float scale = pixels / kCursorDesignPixels;
    const float radius = kCursorRadius * scale, thickness = kCursorThickness * scale;
    engine::Bitmap b(size, size);
    const float half = static_cast<float>(size) / 2;
    const float inner = pixels / 2 - radius; // the corner circles' centres, from the middle
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded rectangle (negative inside), then the band along its edge.
            const float qx = std::max(std::abs(static_cast<float>(x) + 0.5f - half) - inner, 0.0f);
            const float qy = std::max(std::abs(static_cast<float>(y) + 0.5f - half) - inner, 0.0f);
            const float d = std::hypot(qx, qy) - radius;
            const float band = std::max(d, -thickness - d); // <= 0 inside the line
            const float coverage = std::clamp(0.5f - band, 0.0f, 1.0f);
            std::uint8_t* p = b.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    auto s = std::make_shared<engine::Sprite>();
    s->name = "keyboard-cursor";
    s->bitmap = std::make_shared<engine::Bitmap>(std::move(b));
    s->pixelsPerUnit = pixels; // one world unit, the tile pitch
    return s;
}

bool IsWithin(const engine::Object& object, const engine::Object* within) {
    for (const engine::Object* o = &object; o; o = o->Parent())
        if (o == within) return true;
    return false;
}

GridPoint Add(GridPoint a, GridPoint b) {
    return {a.x + b.x, a.y + b.y};
}

// A cell of the board; any side below one counts as one, so no bound overflows.
GridPoint ClampToBoard(const BoardBase& board, GridPoint cell) {
    return {std::clamp(cell.x, 0, std::max(board.horizontal, 1) - 1),
            std::clamp(cell.y, 0, std::max(board.vertical, 1) - 1)};
}

// The cell of the tile nearest `cell` (the first in the board's list on a tie), or `cell` kept to
// the board when no tile lies on it.
GridPoint NearestTile(const BoardBase& board, GridPoint cell) {
    cell = ClampToBoard(board, cell);
    std::optional<GridPoint> best;
    long long bestDistance = 0;
    for (const auto& handle : board.Slots) {
        const SlotBase* slot = handle.Get();
        if (!slot) continue;
        const GridPoint at{slot->X(), slot->Y()};
        if (ClampToBoard(board, at) != at) continue;
        const long long dx = static_cast<long long>(at.x) - cell.x,
                        dy = static_cast<long long>(at.y) - cell.y;
        if (!best || dx * dx + dy * dy < bestDistance) best = at, bestDistance = dx * dx + dy * dy;
    }
    return best.value_or(cell);
}

// The step in the board's own cells whose picture points most nearly along (dx, dy) on screen.
GridPoint BoardStep(const BoardBase& board, int dx, int dy) {
    if (dx == 0 && dy == 0) return {};
    const engine::Affine frame = board.GetTransform().LocalToWorld();
    const engine::Vec2 origin = frame.Apply({0, 0});
    GridPoint best;
    float bestAlong = 0;
    for (GridPoint step : {GridPoint{1, 0}, GridPoint{-1, 0}, GridPoint{0, 1}, GridPoint{0, -1}}) {
        const engine::Vec2 on = frame.Apply({static_cast<float>(step.x), static_cast<float>(step.y)});
        const float along =
            (on.x - origin.x) * static_cast<float>(dx) + (on.y - origin.y) * static_cast<float>(dy);
        if (along > bestAlong) best = step, bestAlong = along;
    }
    return best;
}

BoardBase* CurrentBoard() {
    PlayController* play = PlayController::Instance();
    return play && !play->IsLoading ? play->CurrentBoard.Get() : nullptr;
}

} // namespace

void KeyboardControls::Start() {
    engine::Object* cursor = GetRuntime().CreateObject("KeyboardCursor", &GetObject());
    auto* sprite = cursor->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = MakeCursorSprite(kCursorDesignPixels);
    sprite->sortingOrder = kCursorSortingOrder;
    cursor->AddComponent<SpriteClearColor>();
    cursorSprite_ = engine::HandleTo(sprite);
    cursor->SetActive(false);
}

void KeyboardControls::Update() {
    const engine::Input& input = GetRuntime().GetInput();
    PlaceCursor();
    // A box over everything takes the keys for itself: Enter presses its confirm, Esc its way out
    // (the confirm of a one-button box); the other keys wait until it goes.
    if (MessageController* messages = MessageController::Instance(); messages && messages->IsMessageOn()) {
        if (MessageDialog* box = messages->CurrentMessage.Get()) {
            if (input.GetKeyDown(Key::Enter))
                PressButton(box->button1.Get());
            else if (input.GetKeyDown(Key::Escape))
                PressButton(box->button2 ? box->button2.Get() : box->button1.Get());
        }
        turnWaiting_ = false; // a box came first: the board it waited for is not the one to turn
        return;
    }
    // So does a card: Esc (the phone's back) is its close, Enter its main button.
    if (CardKeys* card = CardKeys::Topmost(GetRuntime())) {
        if (input.GetKeyDown(Key::Enter))
            PressButton(card->Main.Get());
        else if (input.GetKeyDown(Key::Escape))
            PressButton(card->Back.Get());
        return;
    }
    if (LevelSelectController* select = LevelSelectController::Instance()) {
        LevelSelectKeys(*select);
        return;
    }
    OptionController* options = OptionController::Instance();
    const bool optionsOpen = options && options->IsOpen;

    if (input.GetKeyDown(Key::Escape)) {
        if (optionsOpen)
            PressButton(ButtonNames::kClose, &options->GetObject());
        else
            PressButton(ButtonNames::kOption);
    }
    if (input.GetKeyDown(Key::R) && optionsOpen) PressButton(ButtonNames::kRetry, &options->GetObject());
    if (input.GetKeyDown(Key::N) && !PressButton(ButtonNames::kNext)) PressButton(ButtonNames::kClearNext);
    if (input.GetKeyDown(Key::P)) PressButton(ButtonNames::kPrev);
    if (input.GetKeyDown(Key::Z) || input.GetKeyDown(Key::Backspace)) PressButton(ButtonNames::kUndo);
    if (input.GetKeyDown(Key::H)) PressButton(ButtonNames::kHint);
    if (input.GetKeyDown(Key::L)) PressButton(ButtonNames::kLevels);
    if (optionsOpen) {
        turnWaiting_ = false;
        return; // the dialog covers the board
    }

    const int dx = (input.GetKeyDown(Key::Right) ? 1 : 0) - (input.GetKeyDown(Key::Left) ? 1 : 0);
    const int dy = (input.GetKeyDown(Key::Up) ? 1 : 0) - (input.GetKeyDown(Key::Down) ? 1 : 0);
    if (input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::Up) ||
        input.GetKeyDown(Key::Down))
        MoveCursor(dx, dy);

    // A cleared board takes no turns: Enter goes on, by the next button (the daily's share).
    PlayController* play = PlayController::Instance();
    if (input.GetKeyDown(Key::Enter) && play && play->IsCleared && !play->IsLoading) {
        if (!PressButton(ButtonNames::kClearNext)) PressButton(ButtonNames::kClearShare);
        return;
    }
    const bool turnKey = input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Enter);
    // A board coming in (a retry, next or previous) is already in view while the cover lifts off
    // it: a turn key then waits for it rather than being lost.
    if (turnKey && shown_ && play && play->IsLoading) turnWaiting_ = true;
    const bool waited = turnWaiting_ && CurrentBoard();
    if (waited) turnWaiting_ = false;
    if ((turnKey || waited) && shown_ && !PointerBusy()) {
        BoardBase* board = CurrentBoard();
        const SlotBase* slot = board ? board->GetSlot(cursor_) : nullptr;
        if (!slot) return; // an empty cell: nothing to press
        if (const auto screen = TileScreenPoint(*slot)) Tap(*screen);
    }
}

void KeyboardControls::LevelSelectKeys(LevelSelectController& select) {
    const engine::Input& input = GetRuntime().GetInput();
    // Esc is the back button, or the record's close while it is open.
    if (input.GetKeyDown(Key::Escape))
        PressButton(select.IsRecordOpen() ? ButtonNames::kRecordClose : ButtonNames::kBack);
    const int right = (input.GetKeyDown(Key::Right) ? 1 : 0) - (input.GetKeyDown(Key::Left) ? 1 : 0);
    const int down = (input.GetKeyDown(Key::Down) ? 1 : 0) - (input.GetKeyDown(Key::Up) ? 1 : 0);
    if (input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::Up) ||
        input.GetKeyDown(Key::Down))
        select.MoveCursor(right, down);
    if ((input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Enter)) && !PointerBusy()) select.OpenCursor();
}

bool KeyboardControls::IsReachable(const engine::Button& b) const {
    if (!b.IsActiveAndEnabled() || !b.interactable) return false;
    const auto* rect = b.GetComponent<engine::RectTransform>();
    if (!rect || b.GetTransform().LossyScale().x <= 0.01f) return false;
    const auto hits = engine::EventSystem::RaycastAll(GetRuntime(), rect->ScreenCenter());
    return !hits.empty() && engine::EventSystem::ButtonFor(hits.front()->GetObject()) == &b;
}

engine::Button* KeyboardControls::Reachable(const char* name, const engine::Object* within) const {
    for (engine::Button* b : GetRuntime().FindObjectsOfType<engine::Button>()) {
        if (b->GetObject().Name() != name) continue;
        if (within && !IsWithin(b->GetObject(), within)) continue;
        if (IsReachable(*b)) return b;
    }
    return nullptr;
}

bool KeyboardControls::PressButton(const char* name, const engine::Object* within) {
    return PressButton(Reachable(name, within));
}

bool KeyboardControls::PressButton(engine::Button* button) {
    if (!button || PointerBusy() || !IsReachable(*button)) return false;
    Tap(button->GetComponent<engine::RectTransform>()->ScreenCenter());
    return true;
}

bool KeyboardControls::PointerBusy() const {
    // A press of the player's in progress is theirs; a key tap would end it.
    const engine::Input& input = GetRuntime().GetInput();
    return input.GetMouseButton(0) || input.TouchCount() > 0;
}

void KeyboardControls::Tap(engine::Vec2 screen) {
    using Kind = engine::PointerEvent::Kind;
    engine::Input& input = GetRuntime().GetInput();
    if (GetRuntime().GetServices().Platform().IsMobile()) {
        input.Push({Kind::TouchDown, screen, kKeyFinger});
        input.Push({Kind::TouchUp, screen, kKeyFinger});
    } else {
        input.Push({Kind::MouseDown, screen});
        input.Push({Kind::MouseUp, screen});
    }
}

void KeyboardControls::MoveCursor(int dx, int dy) {
    BoardBase* board = CurrentBoard();
    if (!board || board->horizontal <= 0 || board->vertical <= 0) return;
    if (!shown_) {
        // The first arrow shows the cursor on the tile nearest the middle; the next ones move it.
        cursor_ = NearestTile(*board, {board->horizontal / 2, board->vertical / 2});
        shown_ = true;
    } else {
        // The arrows go the way they point on screen, whichever way the board is turned.
        const GridPoint step = Add(BoardStep(*board, dx, 0), BoardStep(*board, 0, dy));
        cursor_ = ClampToBoard(*board, {cursor_.x + step.x, cursor_.y + step.y});
    }
    PlaceCursor();
}

void KeyboardControls::PlaceCursor() {
    engine::SpriteRenderer* sprite = cursorSprite_.Get();
    if (!sprite) return;
    BoardBase* board = CurrentBoard();
    PlayController* play = PlayController::Instance();
    const bool visible = shown_ && board && !(play && play->IsCleared);
    if (board && board_.Get() != board) {
        // A new level keeps the cursor near where it was, on a tile of the new board.
        board_ = engine::HandleTo(board);
        cursor_ = NearestTile(*board, cursor_);
    }
    if (sprite->GetObject().ActiveSelf() != visible) sprite->GetObject().SetActive(visible);
    if (!visible) return;
    // A tile's pixels on this screen with this board; drawn again when they change.
    const float fitted = board->FittedSize();
    const float pixels = fitted > 0 ? GetRuntime().ScreenSize().y / (2 * fitted) : 0;
    if (pixels > 0 && pixels != cursorPixels_) {
        sprite->sprite = MakeCursorSprite(pixels);
        cursorPixels_ = pixels;
    }
    // The cell's place in the board's own frame, turned and moved with the board.
    const SlotPosition p = GetSlotPos(board->horizontal, board->vertical, cursor_.x, cursor_.y);
    const engine::Vec2 world = board->GetTransform().LocalToWorld().Apply({p.x, p.y});
    sprite->GetTransform().SetPosition({world.x, world.y, board->GetTransform().Position().z});
}

} // namespace Brisvan
