// The four option switches (music, sound effects, haptics, dark theme). Nothing is kept here:
// every read goes to the preference store, and every write stores first, then applies the switch.
#pragma once

#include "engine/core/Component.h"
#include "game/core/Instance.h"

namespace Brisvan {

class OptionManager : public engine::Component, public SingleInstance<OptionManager> {
public:
    void Initialize();

    bool IsMusicOn() const;
    bool IsSoundOn() const;
    bool IsHapticOn() const;
    bool IsDarkModeOn() const;

    // No comparison with the stored value: writing the same value applies it again.
    void SetMusicOn(bool value);    // music starts, or fades out
    void SetSoundOn(bool value);    // effects already sounding play on
    void SetHapticOn(bool value);   // the haptics engine starts a second later, or is released now
    void SetDarkModeOn(bool value); // raises the theme-changed event
};

} // namespace Brisvan
