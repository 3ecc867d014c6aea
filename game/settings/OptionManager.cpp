/*
 * Reads and writes the option flags in SaveData and passes changes on to the audio, haptics and
 * theme managers. Storing comes first because the audio and theme managers ask this class for the
 * flag again while they apply it. With no such manager the flag is still stored.
 */
#include "game/settings/OptionManager.h"

#include "game/settings/AudioManager.h"
#include "game/settings/HapticManager.h"
#include "game/settings/ThemeManager.h"
#include "utility/save/SaveData.h"

namespace Brisvan {

using Orvik::Save::SaveData;
namespace Keys = Orvik::Save;

void OptionManager::Initialize() {
    engine::Log::Debug("Initialize OptionManager...");
}

bool OptionManager::IsMusicOn() const {
    // The second argument stands in while nothing is stored, so music starts out on, as do sound
    // and haptics.
    return SaveData::GetBool(Keys::kOptionMusic, true);
}
bool OptionManager::IsSoundOn() const {
    return SaveData::GetBool(Keys::kOptionSound, true);
}
bool OptionManager::IsHapticOn() const {
    return SaveData::GetBool(Keys::kOptionHaptic, true);
}
bool OptionManager::IsDarkModeOn() const {
    return SaveData::IsDarkTheme();
}

void OptionManager::SetMusicOn(bool value) {
    SaveData::SetBool(Keys::kOptionMusic, value);
    WithInstance<AudioManager>([value](AudioManager& audio) {
        if (value)
            audio.PlayMusic();
        else
            audio.StopMusic();
    });
}

void OptionManager::SetSoundOn(bool value) {
    // No call to AudioManager is needed: PlayAudio reads the flag for each effect.
    SaveData::SetBool(Keys::kOptionSound, value);
}

void OptionManager::SetHapticOn(bool value) {
    SaveData::SetBool(Keys::kOptionHaptic, value);
    WithInstance<HapticManager>([value](HapticManager& haptics) {
        if (value)
            haptics.StartHaptic(true);
        else
            haptics.DelayStopHaptic();
    });
}

void OptionManager::SetDarkModeOn(bool value) {
    // Stored before the event: every handler reads the flag again through the palette queries.
    SaveData::SetBool(Keys::kOptionDark, value);
    WithInstance<ThemeManager>([](ThemeManager& theme) {
        // The host gets its colour from this call; the event reaches just its subscribers.
        theme.ShowOnHost();
        if (theme.OnUpdateTheme.HasHandlers()) theme.OnUpdateTheme.Invoke();
    });
}

} // namespace Brisvan
