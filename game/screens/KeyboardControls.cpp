#include "game/screens/KeyboardControls.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/Camera.h"
#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardBase.h"
#include "game/board/BoardLayout.h"
#include "game/screens/ButtonNames.h"
#include "game/screens/PlayController.h"
#include "game/settings/ThemedComponents.h"
#include "game/ui/MessageController.h"
#include "game/ui/OptionController.h"

namespace Brisvan {

namespace {

using engine::Key;

constexpr int kCursorPixels = 128;      // one tile
constexpr float kCursorRadius = 22;     // corner, in cursor pixels
constexpr float kCursorThickness = 7;   // line, in cursor pixels
constexpr int kCursorSortingOrder = 50; // over the tiles and their lines
constexpr int kKeyFinger = 97;          // the finger a key taps with in touch mode, clear of real ones

// A white rounded outline of one tile, so the renderer's colour gives it the theme's.
engine::SpriteRef MakeCursorSprite() {
    engine::Bitmap b(kCursorPixels, kCursorPixels);
    const float half = kCursorPixels / 2.0f;
    const float inner = half - kCursorRadius; // the corner circles' centres, from the middle
    for (int y = 0; y < kCursorPixels; ++y)
        for (int x = 0; x < kCursorPixels; ++x) {
            // Distance outside the rounded rectangle (negative inside), then the band along its edge.
            const float qx = std::max(std::abs(static_cast<float>(x) + 0.5f - half) - inner, 0.0f);
            const float qy = std::max(std::abs(static_cast<float>(y) + 0.5f - half) - inner, 0.0f);
            const float d = std::hypot(qx, qy) - kCursorRadius;
            const float band = std::max(d, -kCursorThickness - d); // <= 0 inside the line
            const float coverage = std::clamp(0.5f - band, 0.0f, 1.0f);
            std::uint8_t* p = b.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    auto s = std::make_shared<engine::Sprite>();
    s->name = "keyboard-cursor";
    s->bitmap = std::make_shared<engine::Bitmap>(std::move(b));
    s->pixelsPerUnit = kCursorPixels; // one world unit, the tile pitch
    return s;
}

bool IsWithin(const engine::Object& object, const engine::Object* within) {
    for (const engine::Object* o = &object; o; o = o->Parent())
        if (o == within) return true;
    return false;
}

BoardBase* CurrentBoard() {
    PlayController* play = PlayController::Instance();
    return play && !play->IsLoading ? play->CurrentBoard.Get() : nullptr;
}

} // namespace

void KeyboardControls::Start() {
    engine::Object* cursor = GetRuntime().CreateObject("KeyboardCursor", &GetObject());
    auto* sprite = cursor->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = MakeCursorSprite();
    sprite->sortingOrder = kCursorSortingOrder;
    cursor->AddComponent<SpriteClearColor>();
    cursorSprite_ = engine::HandleTo(sprite);
    cursor->SetActive(false);
}

void KeyboardControls::Update() {
    const engine::Input& input = GetRuntime().GetInput();
    PlaceCursor();
    // A box over everything takes its own presses; the keys wait until it goes.
    if (MessageController* messages = MessageController::Instance(); messages && messages->IsMessageOn())
        return;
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
    if (optionsOpen) return; // the dialog covers the board

    const int dx = (input.GetKeyDown(Key::Right) ? 1 : 0) - (input.GetKeyDown(Key::Left) ? 1 : 0);
    const int dy = (input.GetKeyDown(Key::Up) ? 1 : 0) - (input.GetKeyDown(Key::Down) ? 1 : 0);
    if (input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::Up) ||
        input.GetKeyDown(Key::Down))
        MoveCursor(dx, dy);

    if ((input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Enter)) && shown_ && !PointerBusy()) {
        BoardBase* board = CurrentBoard();
        engine::Camera* camera = engine::Camera::Main();
        if (!board || !camera) return;
        const SlotPosition p = GetSlotPos(board->horizontal, board->vertical, cursor_.x, cursor_.y);
        const engine::Vec3 world = board->GetTransform().Position();
        const engine::Vec3 screen = camera->WorldToScreenPoint({world.x + p.x, world.y + p.y, 0});
        Tap({screen.x, screen.y});
    }
}

engine::Button* KeyboardControls::Reachable(const char* name, const engine::Object* within) const {
    for (engine::Button* b : GetRuntime().FindObjectsOfType<engine::Button>()) {
        if (b->GetObject().Name() != name || !b->IsActiveAndEnabled() || !b->interactable) continue;
        if (within && !IsWithin(b->GetObject(), within)) continue;
        const auto* rect = b->GetComponent<engine::RectTransform>();
        if (!rect || b->GetTransform().LossyScale().x <= 0.01f) continue;
        const auto hits = engine::EventSystem::RaycastAll(GetRuntime(), rect->ScreenCenter());
        if (!hits.empty() && engine::EventSystem::ButtonFor(hits.front()->GetObject()) == b) return b;
    }
    return nullptr;
}

bool KeyboardControls::PressButton(const char* name, const engine::Object* within) {
    if (PointerBusy()) return false;
    engine::Button* button = Reachable(name, within);
    if (!button) return false;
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
        // The first arrow shows the cursor in the middle; the next ones move it.
        cursor_ = {board->horizontal / 2, board->vertical / 2};
        shown_ = true;
    } else {
        cursor_.x = std::clamp(cursor_.x + dx, 0, board->horizontal - 1);
        cursor_.y = std::clamp(cursor_.y + dy, 0, board->vertical - 1);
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
        // A new level keeps the cursor where it was, inside the new board.
        board_ = engine::HandleTo(board);
        cursor_.x = std::clamp(cursor_.x, 0, std::max(board->horizontal - 1, 0));
        cursor_.y = std::clamp(cursor_.y, 0, std::max(board->vertical - 1, 0));
    }
    if (sprite->GetObject().ActiveSelf() != visible) sprite->GetObject().SetActive(visible);
    if (!visible) return;
    const SlotPosition p = GetSlotPos(board->horizontal, board->vertical, cursor_.x, cursor_.y);
    const engine::Vec3 world = board->GetTransform().Position();
    sprite->GetTransform().SetPosition({world.x + p.x, world.y + p.y, world.z});
}

} // namespace Brisvan
