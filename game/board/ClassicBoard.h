// The board of the Classic mode: the camera sizes by board side, the shuffle, the tap, and the
// clear check through the rules.
#pragma once

#include "game/board/BoardBase.h"

namespace Brisvan {

class ClassicBoard : public BoardBase {
public:
    void Init() override { BoardBase::Init(); }
    // Reduces every slot's flags to a legal shape. Level authoring only.
    void FixIllegalLine();

protected:
    void Shuffle() override;
    float GetCamSizebyBoardSize(int slot) const override;
    bool IsCleared() override;
    void CheckClear() override { BoardBase::CheckClear(); }
    void ClearEvent() override { BoardBase::ClearEvent(); }
    void OnTouchBegan(engine::Vec2 touchPos) override;

private:
    void UpdateConnectCount();
    bool IsConnected();
};

} // namespace Brisvan
