/*
 * Puts the theme, options and haptics managers on the object passed in, and the sound manager on a
 * child that also parents its players. The theme has its colours before any later manager is
 * added, and the raw pointers go back to the caller. One build batch stays open until the function
 * returns, so all the adding happens inside it.
 */
#include "content/settings/SettingsManagers.h"

#include <string>

#include "content/Palette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/settings/AudioManager.h"
#include "game/settings/AudioOutputSource.h"
#include "game/settings/HapticManager.h"
#include "game/settings/OptionManager.h"
#include "game/settings/ThemeManager.h"

namespace Brisvan {
namespace {

engine::Object* AddPlayer(engine::Object& parent, std::string name, AudioSourceType type) {
    engine::Object* o = parent.GetRuntime().CreateObject(std::move(name), &parent);
    // The type decides looping: a Music source repeats its clip, an Audio source plays it once.
    o->AddComponent<engine::AudioSource>()->SetLoop(type == AudioSourceType::Music);
    o->AddComponent<AudioOutputSource>()->SourceType = type;
    return o;
}

} // namespace

void ApplyPalette(ThemeManager& theme) {
    theme.DefaultLight = Palette::DefaultLight;
    theme.ClearLight = Palette::ClearLight;
    theme.DefaultDark = Palette::DefaultDark;
    theme.ClearDark = Palette::ClearDark;
    theme.AlertLight = Palette::AlertLight;
    theme.AlertDark = Palette::AlertDark;
}

SettingsManagers AddSettingsManagers(engine::Object& managers, int effectPlayers) {
    engine::Runtime::BuildBatch batch(managers.GetRuntime());
    SettingsManagers made;
    made.theme = managers.AddComponent<ThemeManager>();
    ApplyPalette(*made.theme);
    made.options = managers.AddComponent<OptionManager>();

    engine::Object* sound = managers.GetRuntime().CreateObject("AudioManager", &managers);
    made.audio = sound->AddComponent<AudioManager>();
    AddPlayer(*sound, "Music", AudioSourceType::Music);
    // Counting from 1 gives the names their numbers; a count of zero or less leaves just the music
    // player.
    for (int i = 1; i <= effectPlayers; ++i)
        AddPlayer(*sound, "Effect " + std::to_string(i), AudioSourceType::Audio);
    made.haptics = managers.AddComponent<HapticManager>();
    return made;
}

} // namespace Brisvan
