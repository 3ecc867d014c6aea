// The board: owns the state of one level (BoardState: every slot's record) and its tiles (child
// objects, each a view of one record), finds tiles by grid coordinates, lays them out, fits the
// camera, and turns presses into rotation steps. Counting and the clear rule are the plain
// functions of BoardRules over the state.
#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/board/BoardState.h"
#include "game/board/Direction.h"
#include "game/board/SlotBase.h"
#include "utility/touchable/TouchableObject.h"

namespace Brisvan {

class BoardBase : public Orvik::Touchable::TouchableObject {
public:
    int horizontal = 0;
    int vertical = 0;
    bool isTutorial = false;
    std::vector<engine::Handle<SlotBase>> Slots; // in the level record's order: Slots[i] shows State()[i]
    float CamSize = 0;
    int page = 0;
    int shapecount = 0;
    int rotate = 0;
    bool keepSolved = false; // Init lays the board out as its document has it, unshuffled

    // The first slot in list order at (x, y); none off the grid or where no slot is.
    SlotBase* GetSlot(int x, int y) const;
    SlotBase* GetSlot(GridPoint slot) const { return GetSlot(slot.x, slot.y); }
    GridPoint SlotLimits() const { return {horizontal, vertical}; }
    // The rules' view of the board: the records of its slots, in list order.
    const BoardState& State() const { return state_; }
    // Takes the tiles of a freshly placed board and their records, pairwise in list order; each
    // tile then reads and writes its record here.
    void PlaceSlots(std::span<SlotBase* const> slots, std::vector<SlotRecord> records);
    // A tile's stubs, written by the tile itself.
    void SetSlotFlags(std::size_t index, const SlotFlags& flags) {
        state_.SetFlags(index, flags);
        stubsChanged_ = true;
    }

    // Called once for each quarter turn of a player's tap the board accepted, once the slot has
    // turned and before the clear check: the play screen keeps its moves with it.
    std::function<void(std::size_t)> PlayerTurned;
    // A tile says so after each quarter turn a tap gave it, queued ones included.
    void NotePlayerTurn(std::size_t index) {
        if (PlayerTurned) PlayerTurned(index);
    }
    // Turns the slot at `index` `steps` quarter turns for the play screen's aids (undo, hint)
    // rather than a tap: no PlayerTurned; the clear check follows, then `done`. False (and no
    // `done`) when that slot is gone or cannot turn.
    bool AidTurn(std::size_t index, int steps, std::function<void()> done);

    virtual void Init();
    virtual void InitSlots();
    void UpdateCameraSize(float size);
    float UpdateCamSizebyLimitSlots();
    // The camera's half height that fits the board on this screen, without the clear's
    // pull-back or any other animation of it; 0 before the board is fitted.
    float FittedSize() const { return fittedSize_; }
    // The slot under a screen position that a tap may turn (obstacles never).
    SlotBase* GetSelectedSlot(engine::Vec2 touchPos) const;
    // Any slot under a screen position, obstacles too.
    SlotBase* GetTouchedSlot(engine::Vec2 touchPos) const;
    // Destroys every slot at once, last first. Level authoring only.
    void ClearSlots();

protected:
    virtual void Shuffle() {}
    // The camera size for a board whose larger side is `slot` cells (a side, not a slot's index).
    virtual float GetCamSizebyBoardSize(int slot) const;
    // Recounts and applies the clear rule; the play screen's IsCleared flag keeps what it found.
    virtual bool IsCleared() { return false; }
    virtual void CheckClear();
    virtual void ClearEvent();
    engine::Vec3 GetSlotPos(int x, int y) const;
    void UpdateSlotPositions();
    void UpdateCameraSize() { UpdateCameraSize(CamSize); }
    // The state for a check: a tile destroyed on its own takes its record out first, so that
    // neighbour finds nothing there.
    BoardState& CheckedState();
    // Whether any stub moved since the last call (a newly placed board counts as moved).
    bool TakeStubsChanged() { return std::exchange(stubsChanged_, false); }

    // The frame's input, and the camera fitted again when the screen's shape has changed.
    void Update() override;
    void OnTouchBegan(engine::Vec2 touchPos) override { TouchableObject::OnTouchBegan(touchPos); }
    void OnTouchMoved(engine::Vec2 touchPos) override { TouchableObject::OnTouchMoved(touchPos); }
    void OnTouchEnded(engine::Vec2 touchPos) override { TouchableObject::OnTouchEnded(touchPos); }

private:
    // The screen's width per unit of height; zero without a screen.
    float ScreenAspect() const;

    BoardState state_;
    // What the last fit gave the camera and for which screen shape; zero before any fit.
    float fittedSize_ = 0;
    float fittedAspect_ = 0;
    bool stubsChanged_ = false;
};

} // namespace Brisvan
