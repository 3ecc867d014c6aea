// One tile of the board: its grid place, kind, whether it may turn, its eight stub flags and the
// quarter-turn step. The rules themselves are the plain functions of SlotFlags/Rotation; this
// component holds the state and runs the animated step.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/Direction.h"
#include "game/board/SlotRecord.h"
#include "utility/touchable/SelectObject.h"

namespace Brisvan {

class SlotBase : public Orvik::Touchable::SelectObject {
public:
    using Callback = std::function<void()>;

    int X = -1;
    int Y = -1;
    SlotType Type = SlotType::Default;
    bool IsStatic = false;
    bool Up = false, Down = false, Left = false, Right = false;
    bool UpLeft = false, UpRight = false, DownLeft = false, DownRight = false;
    bool IsMoving = false;
    int ConnectCount = 0;

    // The sprite renderer that shows the line shape (scene data: the slot template sets it).
    void SetBase(engine::SpriteRenderer* renderer) { Base = engine::HandleTo(renderer); }
    engine::SpriteRenderer* GetBase() const { return Base.Get(); }

    GridPoint Coordinates() const { return {X, Y}; }
    int RightPointCount() const;
    int DiagonalPointCount() const;
    bool IsCross() const;
    bool IsHalfCross() const;

    SlotFlags Flags() const { return {Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight}; }
    void SetFlags(const SlotFlags& f);
    // The tile as the rules read it.
    SlotRecord Record() const;

    void Select(engine::Vec3 offset) override;
    void UnSelect() override;

    virtual void Init();
    virtual void UpdateColor(engine::Color color, bool isinit);
    virtual void ClearEffect();
    // One quarter turn clockwise, animated over 0.2 s (0 s when isinit); the flags turn when the
    // animation completes, then `callback` runs.
    virtual void RotateSlot(Callback callback, bool isinit);
    // One to three instant steps for the shuffle; exactly one for a straight line.
    void RotateRand();
    // Sets the tile upright and shows the sprite for its flags.
    void UpdateLine();

protected:
    using Orvik::Touchable::SelectObject::Select;
    virtual bool IsStaticSlot() const { return false; }
    bool IsStraightLine() const;

    engine::Handle<engine::SpriteRenderer> Base;
};

} // namespace Brisvan
