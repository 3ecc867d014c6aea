// The board of the Classic mode: the camera sizes by board side, the shuffle, the tap, the clear
// check through the rules, and the live look of its shapes (a closed shape's tiles lean toward the
// clear colour; the play screen's goal count follows).
#pragma once

#include "game/board/BoardBase.h"

namespace Brisvan {

class ClassicBoard : public BoardBase {
public:
    void Init() override { BoardBase::Init(); }
    // Reduces every slot's flags to a legal shape. Level authoring only.
    void FixIllegalLine();
    // Shapes of the board as it stands whose every slot is exactly met (as of the last frame).
    int ClosedShapeCount() const { return closedShapes_; }

protected:
    void Shuffle() override;
    float GetCamSizebyBoardSize(int slot) const override;
    bool IsCleared() override;
    void CheckClear() override { BoardBase::CheckClear(); }
    void ClearEvent() override { BoardBase::ClearEvent(); }
    void OnTouchBegan(engine::Vec2 touchPos) override;
    void Update() override;

private:
    void UpdateConnectCount();
    bool IsConnected();
    // Marks the tiles of closed shapes and tells the goal count; the first time at once.
    void ShowClosedShapes();

    int closedShapes_ = 0;
    bool shapesShown_ = false;
};

} // namespace Brisvan
