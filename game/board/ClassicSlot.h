// The slot of the Classic mode: a static slot never turns, and the tile's look (colour by board
// state and theme, resting scale, the mark of a tile that never turns) is kept here. A player's
// taps come here too: each accepted one is a quarter turn, started now or queued behind the turn
// still running.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/board/SlotBase.h"

namespace Brisvan {

class ClassicSlot : public SlotBase {
public:
    // Taps that may wait behind a running turn; more are dropped.
    static constexpr int kMaxQueuedTurns = 3;
    // How far toward the clear colour the lines of a closed shape go.
    static constexpr float kClosedClearShare = 0.6f;
    // A fixed tile's answer to a tap: a sideways shake of this much of a cell, over this long.
    static constexpr float kShakeDistance = 0.04f;
    static constexpr float kShakeSeconds = 0.15f;

    // Where the tile rests, in the world as the board stands now: kept in the board's frame, so
    // a board turned after its tiles were placed (a level's `r`) moves the rest with it.
    engine::Vec3 RestPosition() const;

    engine::Vec3 OriginScale() const { return originScale_; }

    // The mark drawn under the lines of a tile that never turns (a fixed tile's frame, an
    // obstacle's plate), and the backing cell under it on a crowded board (scene data: the slot
    // template sets them; either may be absent).
    void SetMark(engine::SpriteRenderer* renderer) { mark_ = engine::HandleTo(renderer); }
    engine::SpriteRenderer* GetMark() const { return mark_.Get(); }
    void SetBacking(engine::SpriteRenderer* renderer) { backing_ = engine::HandleTo(renderer); }
    engine::SpriteRenderer* GetBacking() const { return backing_.Get(); }

    // Whether a tap can ever turn this tile: not a fixed tile, not an obstacle.
    bool CanTurn() const { return !IsStatic() && Type() != SlotType::Obstacle; }
    // A player's tap. A tile that never turns shakes and plays the cancel sound; a resting tile
    // starts a quarter turn; a turning one queues it (up to kMaxQueuedTurns). `afterTurns` runs
    // once the last turn of the run has completed, never for a shake.
    void Tap(Callback afterTurns);
    // Quarter turns waiting behind the running one.
    int QueuedTurns() const { return queuedTurns_; }

    // Whether the tile belongs to a closed shape: its lines lean toward the clear colour.
    bool IsClosed() const { return closed_; }
    void SetClosed(bool closed, bool isinit);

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
    // The one place a player's quarter turn starts: the animation and its sound. When it ends,
    // a queued turn starts, or `afterTurns_` runs.
    void StartTapTurn();
    void TapTurnDone();
    void Shake();

    engine::Vec3 restLocal_;
    engine::Vec3 originScale_;
    engine::Handle<engine::SpriteRenderer> mark_, backing_;
    int queuedTurns_ = 0;
    Callback afterTurns_;
    bool closed_ = false;
};

} // namespace Brisvan
