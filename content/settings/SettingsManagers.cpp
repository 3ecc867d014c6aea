#include "content/settings/SettingsManagers.h"

#include "content/Palette.h"
#include "engine/core/Object.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"

namespace Brisvan {

void ApplyPalette(ThemeManager& theme) {
    theme.DefaultLight = Palette::DefaultLight;
    theme.ClearLight = Palette::ClearLight;
    theme.DefaultDark = Palette::DefaultDark;
    theme.ClearDark = Palette::ClearDark;
}

SettingsManagers AddSettingsManagers(engine::Object& managers) {
    SettingsManagers made;
    made.theme = managers.AddComponent<ThemeManager>();
    ApplyPalette(*made.theme);
    made.options = managers.AddComponent<OptionManager>();
    return made;
}

} // namespace Brisvan
