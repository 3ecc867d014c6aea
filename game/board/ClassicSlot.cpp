#include "game/board/ClassicSlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/board/BoardBase.h"
#include "game/board/BoardLayout.h"
#include "game/board/LineController.h"
#include "game/board/LineSprites.h"
#include "game/core/Instance.h"
#include "game/screens/PlayController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/ThemeManager.h"
#include "game/settings/ThemedComponents.h"

namespace Brisvan {

void ClassicSlot::Init() {
    SlotBase::Init();
    UpdateLine();
    UpdateColor(true);
    originScale_ = engine::Vec3{1, 1, 1} * 1.035f;
    GetTransform().localScale = originScale_;
    restLocal_ = GetTransform().localPosition;
    // A tile that never turns says so under its lines, an obstacle otherwise than a fixed tile.
    const LineController* lines = LineController::Instance();
    if (engine::SpriteRenderer* mark = mark_.Get()) {
        if (lines) mark->sprite = Type() == SlotType::Obstacle ? lines->obstacleMark : lines->fixedMark;
        mark->GetObject().SetActive(!CanTurn());
    }
    if (engine::SpriteRenderer* backing = backing_.Get()) {
        if (lines) backing->sprite = lines->backing;
        bool shown = false;
        if (const BoardBase* board = Board()) {
            bool diagonals = false;
            for (std::size_t i = 0; i < board->State().Size() && !diagonals; ++i)
                diagonals = Brisvan::DiagonalPointCount(board->State()[i].Flags) > 0;
            shown = ShowsBackingCells(std::max(board->horizontal, board->vertical), diagonals);
        }
        backing->GetObject().SetActive(shown);
    }
}

void ClassicSlot::UpdateColor(bool isinit) {
    // An uncleared tile takes the default colour of the other theme, a cleared one the clear
    // colour of the theme in force (the theme reads the dark switch itself); a tile of a closed
    // shape leans from the first toward the second.
    const bool cleared = WithInstanceOr<PlayController>(false, [](PlayController& p) { return p.IsCleared; });
    ThemeManager* theme = ThemeManager::Instance();
    if (!theme) {
        engine::Log::Warning("No ThemeManager instance: call skipped");
        return;
    }
    const engine::Color clear = theme->GetClearColor(false);
    const engine::Color line =
        engine::Lerp(theme->GetDefaultColor(true), clear, closed_ ? kClosedClearShare : 0.0f);
    UpdateColor(cleared ? clear : line, isinit);
}

void ClassicSlot::SetClosed(bool closed, bool isinit) {
    if (closed == closed_ && !isinit) return;
    closed_ = closed;
    // The theme's own recolouring keeps the same lean.
    if (auto* normal = GetComponent<SpriteColor>()) normal->ClearShare = closed ? kClosedClearShare : 0.0f;
    UpdateColor(isinit);
}

void ClassicSlot::ClearEffect() {
    SlotBase::ClearEffect();
    queuedTurns_ = 0; // a cleared board takes no more turns
    UpdateColor(false);
    // Every stub meets its partner now: the lines run on through the seams.
    const LineController* lines = LineController::Instance();
    engine::SpriteRenderer* base = GetBase();
    if (!lines || !lines->joined || !base || !base->sprite) return;
    if (const auto sprite = ChooseLineSprite(Flags()))
        if (engine::SpriteRef joined = lines->joined(*sprite, base->sprite->pixelsPerUnit))
            base->sprite = joined;
}

void ClassicSlot::RotateSlot(Callback callback, bool isinit) {
    if (IsStatic()) return; // swallowed: no turn, no sound, and the callback never runs
    SlotBase::RotateSlot(std::move(callback), isinit);
}

void ClassicSlot::Tap(Callback afterTurns) {
    if (!CanTurn()) {
        Shake();
        return;
    }
    if (!IsMoving) {
        afterTurns_ = std::move(afterTurns);
        StartTapTurn();
        return;
    }
    // Kept, not lost: it turns once the running turn is over. The run's last turn runs the check.
    if (queuedTurns_ >= kMaxQueuedTurns) return;
    ++queuedTurns_;
    afterTurns_ = std::move(afterTurns);
}

void ClassicSlot::StartTapTurn() {
    RotateSlot(
        [slot = engine::HandleTo(this)] {
            if (ClassicSlot* s = slot.Get()) s->TapTurnDone();
        },
        false);
}

void ClassicSlot::TapTurnDone() {
    // Each quarter turn is a move of its own, whether it was tapped at rest or waited its turn.
    if (BoardBase* board = Board()) board->NotePlayerTurn(Index());
    const bool cleared = WithInstanceOr<PlayController>(false, [](PlayController& p) { return p.IsCleared; });
    if (queuedTurns_ > 0 && !cleared) {
        --queuedTurns_;
        StartTapTurn();
        return;
    }
    queuedTurns_ = 0;
    // Taken out first: the check may start a new run on this tile.
    Callback done = std::move(afterTurns_);
    afterTurns_ = nullptr;
    if (done) done();
}

engine::Vec3 ClassicSlot::RestPosition() const {
    const engine::Transform& t = GetTransform();
    const engine::Vec2 xy = t.ParentToWorld().Apply(restLocal_.XY());
    return {xy.x, xy.y, t.Position().z - t.localPosition.z + restLocal_.z};
}

void ClassicSlot::Shake() {
    WithInstance<AudioManager>([](AudioManager& audio) { audio.PlayAudio(AudioSourceClip::Cancel); });
    // Sideways on screen whatever the board's turn: along the world's x axis, about the resting place.
    engine::StopAnimations(static_cast<engine::Component&>(*this));
    GetTransform().localPosition = restLocal_;
    engine::AnimateFloat(
        *this, [] { return 0.0f; },
        [this](float t) {
            // Two whole swings each way at the full distance, back exactly on the resting place
            // at the end. A swing that died away would be gone to the eye after three frames.
            const float swing = std::sin(t * 4.0f * std::numbers::pi_v<float>);
            GetTransform().SetPosition(RestPosition() + engine::Vec3{kShakeDistance * swing, 0, 0});
        },
        1.0f, kShakeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([slot = engine::HandleTo(this)] {
            if (ClassicSlot* s = slot.Get()) s->GetTransform().localPosition = s->restLocal_;
        });
}

void ClassicSlot::PulseAlert() {
    engine::SpriteRenderer* base = GetBase();
    ThemeManager* theme = ThemeManager::Instance();
    if (!base || !theme) return;
    // The alert text's colour (its own, never the clear colour), then the tile's own.
    const engine::Color alert = theme->GetAlertColor(false);
    engine::StopAnimations(*base);
    engine::ColorTo(*base, alert, 0.12f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([slot = engine::HandleTo(this)] {
            if (ClassicSlot* s = slot.Get()) s->UpdateColor(false);
        });
}

void ClassicSlot::Glow() {
    engine::SpriteRenderer* base = GetBase();
    ThemeManager* theme = ThemeManager::Instance();
    if (!base || !theme) return;
    engine::StopAnimations(*base);
    engine::ColorTo(*base, theme->GetClearColor(false), 0.25f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([slot = engine::HandleTo(this)] {
            if (ClassicSlot* s = slot.Get()) s->UpdateColor(false);
        });
}

void ClassicSlot::Update() {
    GetTransform().localScale = IsSelected ? originScale_ * 0.85f : originScale_;
    // The marks are part of the tile's picture: they wear the lines' colour, whatever moves it.
    if (const engine::SpriteRenderer* base = GetBase())
        for (engine::SpriteRenderer* under : {mark_.Get(), backing_.Get()})
            if (under) under->color = base->color;
}

} // namespace Brisvan
