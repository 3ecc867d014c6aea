/*
 * Drives one tile's picture and turns, while its stubs stay in the board's state, reached through
 * the board handle and index that AttachTo sets. RotateSlot and TurnBy both end in AnimateTurn,
 * which spins the picture first and writes the flags on completion; UpdateLine then shows the
 * matching sprite. RotateRand takes the same path in silent steps of zero seconds. IsMoving holds
 * from the start of a turn until UnSelect.
 */
#include "game/board/SlotBase.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/board/BoardBase.h"
#include "game/board/LineController.h"
#include "game/board/LineSprites.h"
#include "game/board/Rotation.h"
#include "game/core/Instance.h"
#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/settings/ThemedComponents.h"

namespace Brisvan {

// The Brisvan:: prefix is needed here and in the next four: inside the class the bare name finds
// the member, which takes no argument.
int SlotBase::RightPointCount() const {
    return Brisvan::RightPointCount(Flags());
}
int SlotBase::DiagonalPointCount() const {
    return Brisvan::DiagonalPointCount(Flags());
}
bool SlotBase::IsCross() const {
    return Brisvan::IsCross(Flags());
}
bool SlotBase::IsHalfCross() const {
    return Brisvan::IsHalfCross(Flags());
}
bool SlotBase::IsStraightLine() const {
    return Brisvan::IsStraightLine(Flags());
}

const SlotRecord& SlotBase::Record() const {
    static const SlotRecord kUnplaced;
    const BoardBase* board = board_.Get();
    // A tile not yet attached has the largest possible index, which also fails this range test.
    // The static default record outlives the call, so the returned reference stays valid.
    if (!board || index_ >= board->State().Size()) return kUnplaced;
    return board->State()[index_];
}

void SlotBase::SetFlags(const SlotFlags& f) {
    if (BoardBase* board = board_.Get()) board->SetSlotFlags(index_, f);
}

void SlotBase::AttachTo(BoardBase& board, std::size_t index) {
    board_ = engine::HandleTo(&board);
    index_ = index;
}

void SlotBase::Select(engine::Vec3 offset) {
    SelectObject::Select(offset);
}

void SlotBase::UnSelect() {
    SelectObject::UnSelect();
    IsMoving = false;
}

void SlotBase::Init() {
    // The normal look follows the theme's default colour until the board is cleared.
    if (auto* normal = GetComponent<SpriteColor>()) normal->SetEnabled(true);
    if (auto* cleared = GetComponent<SpriteClearColor>()) cleared->SetEnabled(false);
}

void SlotBase::UpdateColor(engine::Color color, bool isinit) {
    engine::SpriteRenderer* base = Base.Get();
    if (!base) return;
    if (isinit)
        base->color = color;
    else
        engine::ColorTo(*base, color, 0.2f);
}

// Reverses the choice made in Init; either component may be absent.
void SlotBase::ClearEffect() {
    if (auto* normal = GetComponent<SpriteColor>()) normal->SetEnabled(false);
    if (auto* cleared = GetComponent<SpriteClearColor>()) cleared->SetEnabled(true);
}

void SlotBase::RotateSlot(Callback callback, bool isinit) {
    AnimateTurn(1, isinit ? 0.0f : 0.2f, engine::Ease::Linear, !isinit, std::move(callback));
}

bool SlotBase::TurnBy(int steps, Callback callback) {
    // Steps of 0, 4 or -4 would end on the same facing, so they are refused before any animation
    // or sound.
    if (IsStatic() || Type() == SlotType::Obstacle || QuarterTurns(steps) == 0) return false;
    AnimateTurn(steps, steps == 1 || steps == -1 ? 0.2f : 0.3f, engine::Ease::OutQuad, true,
                std::move(callback));
    return true;
}

void SlotBase::AnimateTurn(int steps, float seconds, engine::Ease ease, bool heard, Callback callback) {
    IsMoving = true;
    // The picture turns first; the flags follow when the turn is over, so a check never sees a
    // half-turned tile.
    engine::RotateBy(GetTransform(), {0, 0, -90.0f * static_cast<float>(steps)}, seconds)
        .SetEase(ease)
        .OnComplete([this, steps, callback = std::move(callback)] {
            // The order matters: UpdateLine picks the sprite from the flags just written, and
            // UnSelect clears IsMoving before the callback, which therefore finds the turn
            // finished.
            SetFlags(RotateFlags(Flags(), steps));
            UpdateLine();
            UnSelect();
            if (callback) callback();
        });
    if (!heard) return;
    WithInstance<AudioManager>([](AudioManager& audio) { audio.PlayAudio(AudioSourceClip::Rotate); });
    WithInstance<HapticManager>([](HapticManager& haptic) { haptic.PlayHaptic(HapticType::MATCH); });
}

void SlotBase::RotateRand() {
    // The draw is made even when a straight line then takes exactly one step.
    const int steps = RotateRandSteps(Flags(), DrawShuffleTurns(GetRuntime().GetRandom()));
    for (int i = 0; i < steps; ++i)
        RotateSlot(nullptr, true);
}

void SlotBase::UpdateLine() {
    engine::SpriteRenderer* base = Base.Get();
    LineController* lines = LineController::Instance();
    if (!base || !lines) return;
    // The angle returns to zero because the sprite for the new flags already shows the turned
    // stubs. After a turn from Up to Right, keeping -90 degrees would make the Right sprite point
    // Down.
    GetTransform().localEulerAngles = {0, 0, 0};
    // A lone diagonal stub has no picture of its own: the tile keeps the one it had.
    if (const auto sprite = ChooseLineSprite(Flags())) base->sprite = lines->Sprite(*sprite);
}

} // namespace Brisvan
