// The board: owns the slots of one level (as child objects), finds them by grid coordinates, lays
// them out, fits the camera, and turns presses into rotation steps. Counting and the clear rule
// are the plain functions of BoardRules.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/board/Direction.h"
#include "game/board/SlotBase.h"
#include "utility/touchable/TouchableObject.h"

namespace Brisvan {

class BoardBase : public Orvik::Touchable::TouchableObject {
public:
    int horizontal = 0;
    int vertical = 0;
    bool isTutorial = false;
    std::vector<engine::Handle<SlotBase>> Slots; // in the level record's order
    float CamSize = 0;
    int page = 0;
    int shapecount = 0;
    int rotate = 0;

    // The first slot in list order at (x, y); none off the grid or where no slot is.
    SlotBase* GetSlot(int x, int y) const;
    SlotBase* GetSlot(GridPoint slot) const { return GetSlot(slot.x, slot.y); }
    GridPoint SlotLimits() const { return {horizontal, vertical}; }
    // The slots still alive, as the rules read them, in list order.
    std::vector<SlotRecord> Records() const;

    virtual void Init();
    virtual void InitSlots();
    void UpdateCameraSize(float size);
    float UpdateCamSizebyLimitSlots();
    // The slot under a screen position that a tap may turn (obstacles never).
    SlotBase* GetSelectedSlot(engine::Vec2 touchPos) const;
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

    void OnTouchBegan(engine::Vec2 touchPos) override { TouchableObject::OnTouchBegan(touchPos); }
    void OnTouchMoved(engine::Vec2 touchPos) override { TouchableObject::OnTouchMoved(touchPos); }
    void OnTouchEnded(engine::Vec2 touchPos) override { TouchableObject::OnTouchEnded(touchPos); }
};

} // namespace Brisvan
