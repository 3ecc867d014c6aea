// The light and dark palettes, which of their colours applies to an element now, and the
// theme-changed event that the themed elements follow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/Event.h"
#include "game/core/Instance.h"

namespace Brisvan {

class ThemeManager : public engine::Component, public SingleInstance<ThemeManager> {
public:
    // Scene data fills these from the game's palette.
    engine::Color DefaultLight{1, 1, 1, 1};
    engine::Color ClearLight{0, 0, 0, 1};
    engine::Color DefaultDark{0, 0, 0, 1};
    engine::Color ClearDark{1, 1, 1, 1};
    engine::Color AlertLight{0, 0, 1, 1};
    engine::Color AlertDark{0, 0, 1, 1};
    float UpdateDelay = 0.5f; // seconds of every themed colour change
    Event OnUpdateTheme;

    void Initialize();

    // The dark theme's colour when exactly one of dark mode and `reverse` is on.
    engine::Color GetDefaultColor(bool reverse) const;
    engine::Color GetClearColor(bool reverse) const;
    engine::Color GetAlertColor(bool reverse) const;

    // Raises the event; the argument is not consulted (the dark-mode switch raises it itself).
    void UpdateTheme(bool ison);
    // Tells the host which theme is on screen (the browser colours its bar to match).
    void ShowOnHost();

private:
    bool UseDark(bool reverse) const;
};

} // namespace Brisvan
