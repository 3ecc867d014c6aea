// The slot of the Classic mode: a static slot never turns, and the tile's look (colour by board
// state and theme, resting scale) is kept here.
#pragma once

#include "engine/core/Math.h"
#include "game/board/SlotBase.h"

namespace Brisvan {

class ClassicSlot : public SlotBase {
public:
    engine::Vec3 OriginPos;

    engine::Vec3 OriginScale() const { return originScale_; }

    void Select(engine::Vec3 offset) override { SlotBase::Select(offset); }
    void UnSelect() override { SlotBase::UnSelect(); }
    void Init() override;
    // The colour for the board's state and the theme in force.
    void UpdateColor(bool isinit);
    void UpdateColor(engine::Color color, bool isinit) override { SlotBase::UpdateColor(color, isinit); }
    void ClearEffect() override;
    void RotateSlot(Callback callback, bool isinit) override;
    // A short pulse of the alert colour on the tile's lines, back to its own colour: this tile
    // meets more partners than its shape takes.
    void PulseAlert();
    // A brief glow in the clear colour, back to the tile's own: the tile a hint turned.
    void Glow();

protected:
    void Update() override;

private:
    engine::Vec3 originScale_;
};

} // namespace Brisvan
