#include "game/settings/ThemeBase.h"

#include "game/settings/ThemeManager.h"

namespace Brisvan {

void ThemeBase::Awake() {
    OnUpdateTheme();
}

void ThemeBase::OnEnable() {
    // Only a manager that exists now: one that appears later does not pick this element up.
    ThemeManager* theme = ThemeManager::Instance();
    if (!theme) return;
    subscription_ = theme->OnUpdateTheme.Add([self = engine::HandleTo(this)] {
        if (ThemeBase* element = self.Get()) element->OnUpdateTheme();
    });
}

void ThemeBase::OnDisable() {
    if (ThemeManager* theme = ThemeManager::Instance()) theme->OnUpdateTheme.Remove(subscription_);
    subscription_ = 0;
}

std::optional<ThemeBase::ThemeTarget> ThemeBase::DefaultTarget() const {
    return WithInstanceOr<ThemeManager>(std::optional<ThemeTarget>{}, [this](ThemeManager& theme) {
        return std::optional<ThemeTarget>{ThemeTarget{theme.GetDefaultColor(IsReverse), theme.UpdateDelay}};
    });
}

std::optional<ThemeBase::ThemeTarget> ThemeBase::ClearTarget() const {
    return WithInstanceOr<ThemeManager>(std::optional<ThemeTarget>{}, [this](ThemeManager& theme) {
        return std::optional<ThemeTarget>{ThemeTarget{theme.GetClearColor(IsReverse), theme.UpdateDelay}};
    });
}

} // namespace Brisvan
