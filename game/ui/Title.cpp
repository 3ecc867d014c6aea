/*
 * Plays a logo in as a chain in which the end of each animation starts the next: base, line, then
 * number mark with sparkles, then turning. Init must run before Show, since it takes the base
 * image. If the line or the mark is missing, the chain ends there. popped_ and turning_ together
 * decide whether a press may start another turn.
 */
#include "game/ui/Title.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/core/Instance.h"
#include "game/settings/ThemeManager.h"
#include "game/ui/TitleEffect.h"

namespace Brisvan {
namespace {

// The other theme's default colour; the base's own colour when there is no theme manager.
engine::Color InkOf(const engine::Image& base) {
    return WithInstanceOr<ThemeManager>(base.color,
                                        [](ThemeManager& theme) { return theme.GetDefaultColor(true); });
}

} // namespace

void Title::Init() {
    Base = engine::HandleTo(GetComponent<engine::Image>());
    Hide();
}

void Title::Hide() {
    engine::Image* base = Base.Get();
    if (!base) return;
    // Already has the final tint, so under an unchanged theme Show alters only the alpha.
    base->color = InkOf(*base).WithAlpha(0);
    if (engine::Image* l = line.Get()) l->fillAmount = 0;
    if (engine::Image* n = number.Get()) n->GetTransform().localScale = {0, 0, 0};
    popped_ = false;
    if (TitleEffect* e = effect.Get()) e->Init();
}

void Title::Show() {
    engine::Image* base = Base.Get();
    if (!base) return;
    engine::ColorTo(*base, InkOf(*base), kBaseSeconds).OnComplete([self = engine::HandleTo(this)] {
        if (Title* title = self.Get()) title->DrawLine();
    });
}

void Title::DrawLine() {
    engine::Image* l = line.Get();
    if (!l) return;
    engine::FillTo(*l, 1, kLineSeconds).OnComplete([self = engine::HandleTo(this)] {
        if (Title* title = self.Get()) title->PopNumber();
    });
}

void Title::PopNumber() {
    if (TitleEffect* e = effect.Get()) e->Show();
    engine::Image* n = number.Get();
    if (!n) return;
    engine::StopAnimations(n->GetTransform());
    engine::ScaleTo(n->GetTransform(), {1, 1, 1}, kMarkSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self = engine::HandleTo(this)] {
            if (Title* title = self.Get()) {
                title->popped_ = true;
                // A turning begun before a Hide may still be running; a second one would add its
                // quarter turns to it.
                if (title->Resting()) title->StartCoroutine(title->NumberRotate());
            }
        });
}

void Title::Update() {
    if (popped_ && Resting() && GetRuntime().GetInput().AnyPressBegan()) StartCoroutine(NumberRotate());
}

engine::Task Title::NumberRotate() {
    // The task belongs to this component and ends with it, so `this` stays valid throughout.
    turning_ = true;
    for (int turn = 1; turn <= kTurnsAtATime; ++turn) {
        engine::Image* n = number.Get();
        if (!n) break;
        engine::RotateBy(n->GetTransform(), {0, 0, kTurnDegrees}, kTurnSeconds).SetEase(engine::Ease::OutBack);
        // Turns start at 0, 1.5, 3 and 4.5 s. The last waits only for its own 0.5 s, so the task
        // ends at 5 s, after -360 degrees in all.
        co_await engine::WaitSeconds{turn < kTurnsAtATime ? kTurnPeriod : kTurnSeconds};
    }
    turning_ = false;
}

} // namespace Brisvan
