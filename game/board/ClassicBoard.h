// The board of the Classic mode: the camera sizes by board side, the shuffle, the tap, the clear
// check through the rules, and the live look of its shapes (a closed shape's tiles lean toward the
// clear colour; the play screen's goal count follows).
#pragma once

#include <vector>

#include "game/board/BoardBase.h"
#include "game/board/BoardRules.h"

namespace Brisvan {

class ClassicBoard : public BoardBase {
public:
    // Keeps the shapes of the layout as placed (the document's solved one), then shuffles.
    void Init() override;
    // Reduces every slot's flags to a legal shape. Level authoring only.
    void FixIllegalLine();
    // What the goal count shows (as of the last frame): the shapes of the solved layout that the
    // board shows closed, of the level's `s`. Below `s` until the board is cleared.
    int ClosedShapeCount() const { return closedShapes_; }
    int GoalTotal() const { return shapecount; }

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
    // The clear rule over the counts as they stand; the connect alert follows the counts first.
    bool IsConnected();
    // Shows the alert and pulses each over-connected tile, or hides it when there is none.
    void UpdateConnectAlert();
    // Marks the tiles of closed shapes and tells the goal count; the first time at once.
    void ShowClosedShapes();

    std::vector<Shape> solvedShapes_;
    int closedShapes_ = 0;
    bool shapesShown_ = false;
};

} // namespace Brisvan
