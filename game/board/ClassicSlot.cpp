#include "game/board/ClassicSlot.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/core/Instance.h"
#include "game/screens/PlayController.h"
#include "game/settings/ThemeManager.h"

namespace Brisvan {

void ClassicSlot::Init() {
    SlotBase::Init();
    UpdateLine();
    UpdateColor(true);
    originScale_ = engine::Vec3{1, 1, 1} * 1.035f;
    GetTransform().localScale = originScale_;
    OriginPos = GetTransform().Position();
}

void ClassicSlot::UpdateColor(bool isinit) {
    // An uncleared tile takes the default colour of the other theme, a cleared one the clear
    // colour of the theme in force (the theme reads the dark switch itself).
    const bool cleared = WithInstanceOr<PlayController>(false, [](PlayController& p) { return p.IsCleared; });
    ThemeManager* theme = ThemeManager::Instance();
    if (!theme) {
        engine::Log::Warning("No ThemeManager instance: call skipped");
        return;
    }
    UpdateColor(cleared ? theme->GetClearColor(false) : theme->GetDefaultColor(true), isinit);
}

void ClassicSlot::ClearEffect() {
    SlotBase::ClearEffect();
    UpdateColor(false);
}

void ClassicSlot::RotateSlot(Callback callback, bool isinit) {
    if (IsStatic()) return; // swallowed: no turn, no sound, and the callback never runs
    SlotBase::RotateSlot(std::move(callback), isinit);
}

void ClassicSlot::PulseAlert() {
    engine::SpriteRenderer* base = GetBase();
    ThemeManager* theme = ThemeManager::Instance();
    if (!base || !theme) return;
    // The alert text's colour (the clear colour of the theme in force), then the tile's own.
    const engine::Color alert = theme->GetClearColor(false);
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

void ClassicSlot::Update() { GetTransform().localScale = IsSelected ? originScale_ * 0.85f : originScale_; }

} // namespace Brisvan
