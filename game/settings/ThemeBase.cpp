#include "game/settings/ThemeBase.h"

#include "game/settings/ThemeManager.h"

namespace Brisvan {

void ThemeBase::Start() {
    OnUpdateTheme();
}

void ThemeBase::OnEnable() {
    // Only a manager that exists now: one that appears later does not pick this element up.
    ThemeManager* theme = ThemeManager::Instance();
    if (!theme) return;
    subscription_ = theme->OnUpdateTheme.Add([self = engine::HandleTo(this)] {
        if (ThemeBase* element = self.Get()) element->OnUpdateTheme();
    });
    CatchUp();
}

void ThemeBase::OnDisable() {
    if (ThemeManager* theme = ThemeManager::Instance()) theme->OnUpdateTheme.Remove(subscription_);
    subscription_ = 0;
}

void ThemeBase::CatchUp() {
    // An element never updated yet eases in on its first run instead.
    if (!asked_) return;
    catchingUp_ = true;
    OnUpdateTheme();
    catchingUp_ = false;
}

std::optional<ThemeBase::ThemeTarget> ThemeBase::Target(engine::Color palette, float duration) {
    if (catchingUp_) {
        if (asked_ && *asked_ == palette) return std::nullopt; // missed no change
        change_.Stop(); // it would go on towards the old theme's colour
        duration = 0;
    }
    asked_ = palette;
    return ThemeTarget{palette, duration};
}

std::optional<ThemeBase::ThemeTarget> ThemeBase::DefaultTarget() {
    return WithInstanceOr<ThemeManager>(std::optional<ThemeTarget>{}, [this](ThemeManager& theme) {
        const engine::Color own = theme.GetDefaultColor(IsReverse);
        return Target(ClearShare > 0 ? engine::Lerp(own, theme.GetClearColor(false), ClearShare) : own,
                      theme.UpdateDelay);
    });
}

std::optional<ThemeBase::ThemeTarget> ThemeBase::ClearTarget() {
    return WithInstanceOr<ThemeManager>(std::optional<ThemeTarget>{}, [this](ThemeManager& theme) {
        return Target(theme.GetClearColor(IsReverse), theme.UpdateDelay);
    });
}

std::optional<ThemeBase::ThemeTarget> ThemeBase::AlertTarget() {
    return WithInstanceOr<ThemeManager>(std::optional<ThemeTarget>{}, [this](ThemeManager& theme) {
        return Target(theme.GetAlertColor(IsReverse), theme.UpdateDelay);
    });
}

} // namespace Brisvan
