/*
 * Keeps the tile handles in Slots and the records in state_ in step, index for index, and runs the
 * level's life cycle over them. PlaceSlots sets up both lists; Init then works on the tiles
 * already placed: it positions them, fits the camera, turns the board and shuffles. Update refits
 * the camera when the screen's shape changes. After an aid turn, CheckClear asks the virtual
 * IsCleared and, on a win, starts ClearEvent.
 */
#include "game/board/BoardBase.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene2d/Camera.h"
#include "game/board/BoardLayout.h"
#include "game/core/Instance.h"
#include "game/screens/PlayController.h"

namespace Brisvan {

SlotBase* BoardBase::GetSlot(int x, int y) const {
    // A cell can still have a record after its tile was destroyed, until CheckedState drops it;
    // the handle then gives null.
    const std::size_t i = state_.IndexAt(x, y);
    return i < Slots.size() ? Slots[i].Get() : nullptr;
}

void BoardBase::PlaceSlots(std::span<SlotBase* const> slots, std::vector<SlotRecord> records) {
    // Missing records are filled with default ones and surplus ones dropped, so that no tile is
    // left without a record.
    records.resize(slots.size());
    state_ = BoardState(std::move(records));
    stubsChanged_ = true;
    Slots.clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->AttachTo(*this, i);
        Slots.push_back(engine::HandleTo(slots[i]));
    }
}

// With tiles 0, 1, 2 and tile 1 gone, tile 2 and its record move to index 1, so an index kept from
// before this call may name another tile.
BoardState& BoardBase::CheckedState() {
    if (std::all_of(Slots.begin(), Slots.end(), [](const auto& h) { return h.Get() != nullptr; }))
        return state_;
    std::vector<SlotBase*> alive;
    std::vector<SlotRecord> records;
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (SlotBase* s = Slots[i].Get()) {
            alive.push_back(s);
            records.push_back(state_[i]);
        }
    PlaceSlots(alive, std::move(records));
    return state_;
}

void BoardBase::Init() {
    WithInstance<PlayController>([](PlayController& play) { play.IsCleared = false; });
    InitSlots();
    CamSize = GetCamSizebyBoardSize(std::max(horizontal, vertical));
    UpdateCameraSize(CamSize);
    // Added to the angle the object already has: rotate = 1 takes 0 to -90 degrees.
    engine::Vec3& angles = GetTransform().localEulerAngles;
    angles.z += BoardTurnDegrees(rotate);
    if (!keepSolved) Shuffle();
}

void BoardBase::InitSlots() {
    for (const auto& handle : Slots)
        if (SlotBase* s = handle.Get()) {
            s->GetTransform().SetPosition(GetSlotPos(s->X(), s->Y()));
            s->Init();
        }
}

engine::Vec3 BoardBase::GetSlotPos(int x, int y) const {
    const SlotPosition p = Brisvan::GetSlotPos(horizontal, vertical, x, y);
    return {p.x, p.y, 0};
}

void BoardBase::UpdateSlotPositions() {
    for (const auto& handle : Slots)
        if (SlotBase* s = handle.Get()) {
            const engine::Vec3 current = s->GetTransform().Position();
            const engine::Vec3 cell = GetSlotPos(s->X(), s->Y());
            // Unlike InitSlots, which puts tiles at z = 0, this keeps a tile's present depth.
            s->GetTransform().SetPosition({cell.x, cell.y, current.z});
        }
}

float BoardBase::GetCamSizebyBoardSize(int) const {
    return 2;
}

float BoardBase::ScreenAspect() const {
    const engine::Vec2 screen = GetRuntime().ScreenSize();
    return screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 0;
}

void BoardBase::UpdateCameraSize(float size) {
    engine::Camera* camera = engine::Camera::Main();
    // Leaves before anything is stored, so without an earlier fit fittedSize_ stays 0 and Update
    // keeps out.
    if (!camera) return;
    CamSize = size;
    fittedAspect_ = ScreenAspect();
    // For side 8, size 8.25 and aspect 0.5, the width needs 4.5 / 0.5 = 9, more than 8.75, so 9
    // wins.
    fittedSize_ = FittedCameraSize(size, std::max(horizontal, vertical), fittedAspect_);
    camera->orthographicSize = fittedSize_;
}

void BoardBase::Update() {
    TouchableObject::Update();
    if (fittedSize_ <= 0) return; // not fitted yet
    const float aspect = ScreenAspect();
    if (aspect == fittedAspect_ || aspect <= 0) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // A phone's browser bar or a turn of the window changes the shape mid-level. The difference
    // keeps whatever the camera holds beyond the fit, such as the clear's pull-back.
    const float fitted = FittedCameraSize(CamSize, std::max(horizontal, vertical), aspect);
    // If the fit goes from 9 to 10 while the camera stands at 9.5, it ends at 10.5.
    camera->orthographicSize += fitted - fittedSize_;
    fittedSize_ = fitted;
    fittedAspect_ = aspect;
}

float BoardBase::UpdateCamSizebyLimitSlots() {
    // Changes the stored size alone; the camera stays as it is until UpdateCameraSize runs.
    CamSize = GetCamSizebyBoardSize(std::max(horizontal, vertical));
    return CamSize;
}

SlotBase* BoardBase::GetTouchedSlot(engine::Vec2 touchPos) const {
    Orvik::Touchable::SelectObject* picked = SelectObject(touchPos);
    return picked ? picked->GetObject().GetComponent<SlotBase>() : nullptr;
}

SlotBase* BoardBase::GetSelectedSlot(engine::Vec2 touchPos) const {
    SlotBase* slot = GetTouchedSlot(touchPos);
    if (!slot || slot->Type() == SlotType::Obstacle) return nullptr;
    return slot;
}

bool BoardBase::AidTurn(std::size_t index, int steps, std::function<void()> done) {
    SlotBase* slot = index < Slots.size() ? Slots[index].Get() : nullptr;
    if (!slot) return false;
    // The callback holds a handle, not this, since the board may be gone when the turn ends;
    // `done` is then dropped too.
    return slot->TurnBy(steps, [board = engine::HandleTo(this), done = std::move(done)] {
        BoardBase* b = board.Get();
        if (!b) return;
        b->CheckClear();
        if (done) done();
    });
}

void BoardBase::CheckClear() {
    if (IsCleared()) ClearEvent();
}

void BoardBase::ClearEvent() {
    // The flag goes up before the tiles' effects start, and the controller's own ClearEvent comes
    // last.
    WithInstance<PlayController>([](PlayController& play) { play.IsCleared = true; });
    for (const auto& handle : Slots)
        if (SlotBase* s = handle.Get()) s->ClearEffect();
    WithInstance<PlayController>([](PlayController& play) { play.ClearEvent(); });
}

void BoardBase::ClearSlots() {
    for (auto it = Slots.rbegin(); it != Slots.rend(); ++it)
        if (SlotBase* s = it->Get()) GetRuntime().DestroyImmediate(&s->GetObject());
    Slots.clear();
    // Emptied together with Slots, so that no record outlives its tile.
    state_ = BoardState();
}

} // namespace Brisvan
