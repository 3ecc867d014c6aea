// The board: owns the state of one level (BoardState: every slot's record) and its tiles (child
// objects, each a view of one record), finds tiles by grid coordinates, lays them out, fits the
// camera, and turns presses into rotation steps. Counting and the clear rule are the plain
// functions of BoardRules over the state.
#pragma once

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

    virtual void Init();
    virtual void InitSlots();
    void UpdateCameraSize(float size);
    float UpdateCamSizebyLimitSlots();
    // The slot under a screen position that a tap may turn (obstacles never).
    SlotBase* GetSelectedSlot(engine::Vec2 touchPos) const;
    // Any slot under a screen position, obstacles too.
    SlotBase* GetTouchedSlot(engine::Vec2 touchPos) const;
    // Destroys every slot at once, last first. Level authoring only.
    void ClearSlots();

protected:
    virtual void Shuffle() {}
    virtual float GetCamSizebyBoardSize(int slot) const;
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

    void OnTouchBegan(engine::Vec2 touchPos) override { TouchableObject::OnTouchBegan(touchPos); }
    void OnTouchMoved(engine::Vec2 touchPos) override { TouchableObject::OnTouchMoved(touchPos); }
    void OnTouchEnded(engine::Vec2 touchPos) override { TouchableObject::OnTouchEnded(touchPos); }

private:
    BoardState state_;
    bool stubsChanged_ = false;
};

} // namespace Brisvan
