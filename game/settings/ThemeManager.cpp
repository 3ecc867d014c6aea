/*
 * Picks a colour from the light or dark palette for each query and sends the default one to the
 * host. The three getters go through UseDark, which asks OptionManager, so a changed flag shows up
 * in the next query; themed elements learn of the change through the event.
 */
#include "game/settings/ThemeManager.h"

#include "engine/core/Runtime.h"
#include "engine/services/Platform.h"
#include "game/settings/OptionManager.h"

namespace Brisvan {

void ThemeManager::Initialize() {
    engine::Log::Debug("Initialize ThemeManager...");
    ShowOnHost();
}

void ThemeManager::ShowOnHost() {
    GetRuntime().GetServices().Platform().ShowThemeColor(GetDefaultColor(false));
}

bool ThemeManager::UseDark(bool reverse) const {
    // Read on every query, never cached: the switch may have changed since the last one.
    const bool dark = WithInstanceOr<OptionManager>(false, [](OptionManager& o) { return o.IsDarkModeOn(); });
    // Dark mode with reverse gives true != true, so the light palette; reverse alone gives the
    // dark one.
    return dark != reverse;
}

engine::Color ThemeManager::GetDefaultColor(bool reverse) const {
    return UseDark(reverse) ? DefaultDark : DefaultLight;
}

engine::Color ThemeManager::GetClearColor(bool reverse) const {
    return UseDark(reverse) ? ClearDark : ClearLight;
}

engine::Color ThemeManager::GetAlertColor(bool reverse) const {
    return UseDark(reverse) ? AlertDark : AlertLight;
}

void ThemeManager::UpdateTheme(bool) {
    if (OnUpdateTheme.HasHandlers()) OnUpdateTheme.Invoke();
}

} // namespace Brisvan
