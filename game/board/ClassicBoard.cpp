#include "game/board/ClassicBoard.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/ClassicSlot.h"
#include "game/board/LineSprites.h"
#include "game/core/Instance.h"
#include "game/screens/PlayController.h"

namespace Brisvan {

void ClassicBoard::Init() {
    solvedShapes_ = Shapes(State());
    BoardBase::Init();
}

void ClassicBoard::Shuffle() {
    for (const auto& handle : Slots)
        if (SlotBase* s = handle.Get()) s->RotateRand();
}

float ClassicBoard::GetCamSizebyBoardSize(int slot) const {
    return CamSizeForSide(slot);
}

void ClassicBoard::UpdateConnectCount() {
    Brisvan::UpdateConnectCount(CheckedState());
}

bool ClassicBoard::IsConnected() {
    UpdateConnectAlert();
    return Brisvan::IsConnected(State()).AllMet();
}

void ClassicBoard::UpdateConnectAlert() {
    // The alert speaks of any tile that meets too many partners, wherever it lies, and goes once
    // the player has mended them all.
    const std::vector<std::size_t> over = OverConnectedSlots(State());
    if (over.empty()) {
        WithInstance<PlayController>([](PlayController& play) { play.HideConnectAlert(false); });
    } else {
        WithInstance<PlayController>([](PlayController& play) { play.ShowConnectAlert(); });
        for (std::size_t i : over) // show where
            if (auto* slot = i < Slots.size() ? dynamic_cast<ClassicSlot*>(Slots[i].Get()) : nullptr)
                slot->PulseAlert();
    }
}

bool ClassicBoard::IsCleared() {
    UpdateConnectCount();
    return IsConnected();
}

void ClassicBoard::OnTouchBegan(engine::Vec2 touchPos) {
    BoardBase::OnTouchBegan(touchPos);
    if (WithInstanceOr<PlayController>(false, [](PlayController& play) { return play.IsCleared; })) return;
    // A press on a dialog, the overlay or the cover belongs to them, not to the tile behind.
    if (IsUIClicked()) return;
    // Obstacles too: a tile that never turns answers the tap with a shake.
    auto* slot = dynamic_cast<ClassicSlot*>(GetTouchedSlot(touchPos));
    if (!slot) return;
    slot->Tap([board = engine::HandleTo(this)] {
        if (ClassicBoard* b = board.Get()) b->CheckClear();
    });
}

void ClassicBoard::Update() {
    BoardBase::Update();
    // Once a frame at most, whoever moved the stubs: a tap's turn, the shuffle, anything else.
    if (TakeStubsChanged()) ShowClosedShapes();
}

void ClassicBoard::ShowClosedShapes() {
    const BoardState& state = State();
    const std::vector<Shape> shapes = GoalShapes(state, solvedShapes_);
    const bool first = !shapesShown_;
    shapesShown_ = true;
    int closed = 0;
    for (const Shape& shape : shapes) {
        if (shape.Closed) ++closed;
        for (std::size_t i : shape.Slots)
            if (auto* slot = i < Slots.size() ? dynamic_cast<ClassicSlot*>(Slots[i].Get()) : nullptr)
                slot->SetClosed(shape.Closed, first);
    }
    // Of the level's shapes, fixed for the whole try. Only the clear reads all of them: a document
    // whose `s` is below its solved shapes must not show "done" on a board that is not.
    bool cleared = state.Size() > 0;
    for (std::size_t i = 0; i < state.Size() && cleared; ++i)
        cleared = CountConnections(state, i) == RequiredConnectCount(state[i].Flags);
    const int total = shapecount;
    closedShapes_ = cleared ? total : std::clamp(closed, 0, std::max(total - 1, 0));
    WithInstance<PlayController>(
        [&](PlayController& play) { play.UpdateGoalCount(closedShapes_, total, cleared); });
}

void ClassicBoard::FixIllegalLine() {
    for (std::size_t i = 0; i < State().Size(); ++i)
        SetSlotFlags(i, Brisvan::FixIllegalLine(State()[i].Flags));
}

} // namespace Brisvan
