// One tile of the board: a view of its record in the board's state (grid place, kind, whether it
// may turn, its eight stub flags, its last count) that runs the animated quarter-turn step. The
// record lives in the board's state alone; the rules are the plain functions over that state.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/anim/Easing.h"
#include "engine/core/Handle.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/Direction.h"
#include "game/board/SlotRecord.h"
#include "utility/touchable/SelectObject.h"

namespace Brisvan {

class BoardBase;

class SlotBase : public Orvik::Touchable::SelectObject {
public:
    using Callback = std::function<void()>;

    bool IsMoving = false;

    // The sprite renderer that shows the line shape (scene data: the slot template sets it).
    void SetBase(engine::SpriteRenderer* renderer) { Base = engine::HandleTo(renderer); }
    engine::SpriteRenderer* GetBase() const { return Base.Get(); }

    // The tile's record in its board's state; a new slot's record (at (-1, -1)) until a board
    // takes the tile, or once the board is gone.
    const SlotRecord& Record() const;
    int X() const { return Record().X; }
    int Y() const { return Record().Y; }
    SlotType Type() const { return Record().Type; }
    bool IsStatic() const { return Record().IsStatic; }
    int ConnectCount() const { return Record().ConnectCount; }
    GridPoint Coordinates() const { return Record().Coordinates(); }
    // Where the record is: its board and its place in the board's list.
    BoardBase* Board() const { return board_.Get(); }
    std::size_t Index() const { return index_; }
    int RightPointCount() const;
    int DiagonalPointCount() const;
    bool IsCross() const;
    bool IsHalfCross() const;

    SlotFlags Flags() const { return Record().Flags; }
    // Writes the stubs into the board's state (nothing without a board).
    void SetFlags(const SlotFlags& f);
    // Called by the board when it takes the tile as the slot at `index` of its state.
    void AttachTo(BoardBase& board, std::size_t index);

    void Select(engine::Vec3 offset) override;
    void UnSelect() override;

    virtual void Init();
    virtual void UpdateColor(engine::Color color, bool isinit);
    virtual void ClearEffect();
    // One quarter turn clockwise, animated over 0.2 s (0 s when isinit); the flags turn when the
    // animation completes, then `callback` runs.
    virtual void RotateSlot(Callback callback, bool isinit);
    // `steps` quarter turns at once (negative: anticlockwise), animated (0.2 s for one, 0.3 s for
    // more) with the rotate sound; the flags follow when it is over, then `callback` runs. The
    // play screen's undo and hint turn tiles with it, apart from the tap's own turn. A static
    // slot or no steps: false, nothing turns and the callback never runs.
    bool TurnBy(int steps, Callback callback);
    // One to three instant steps for the shuffle; exactly one for a straight line.
    void RotateRand();
    // Sets the tile upright and shows the sprite for its flags.
    void UpdateLine();

protected:
    using Orvik::Touchable::SelectObject::Select;
    virtual bool IsStaticSlot() const { return false; }
    bool IsStraightLine() const;

    engine::Handle<engine::SpriteRenderer> Base;

private:
    // The one way a tile turns: `steps` quarter turns over `seconds`, the flags written when the
    // picture is done, with the rotate sound and vibration when `heard`.
    void AnimateTurn(int steps, float seconds, engine::Ease ease, bool heard, Callback callback);

    engine::Handle<BoardBase> board_;
    std::size_t index_ = static_cast<std::size_t>(-1);
};

} // namespace Brisvan
