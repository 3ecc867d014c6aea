// The settings managers as the scene holds them: theme (with the game's palette), options,
// sound (a music player and the effect pool) and haptics, placed under the manager object.
#pragma once

namespace engine {
class Object;
}

namespace Brisvan {

class AudioManager;
class HapticManager;
class OptionManager;
class ThemeManager;

struct SettingsManagers {
    ThemeManager* theme = nullptr;
    OptionManager* options = nullptr;
    AudioManager* audio = nullptr; // on its own child "AudioManager", over its players
    HapticManager* haptics = nullptr;
};

// Adds the managers to `managers`; the sound manager gets a child object per player: "Music"
// and "Effect 1" .. "Effect n". Its clips are left for the caller to set before Initialize.
SettingsManagers AddSettingsManagers(engine::Object& managers, int effectPlayers);

// The palette of the game on a theme manager.
void ApplyPalette(ThemeManager& theme);

} // namespace Brisvan
