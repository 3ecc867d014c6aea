// The settings managers as the scene holds them: theme (with the game's palette), options,
// sound (a music player and the effect pool) and haptics, placed under the manager object.
#pragma once

namespace engine {
class Object;
}

namespace Brisvan {

class ThemeManager;
class OptionManager;

struct SettingsManagers {
    ThemeManager* theme = nullptr;
    OptionManager* options = nullptr;
};

// Adds the managers to `managers` (and children of it where a manager owns players).
SettingsManagers AddSettingsManagers(engine::Object& managers);

// The palette of the game on a theme manager.
void ApplyPalette(ThemeManager& theme);

} // namespace Brisvan
