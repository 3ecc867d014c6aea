// The base of the themed elements: while active, it follows the theme-changed event; on its first
// run it updates once, so a new element eases from its scene colour into the palette. The first run
// (not creation) waits until the element is enabled, so a tile's clear-colour element, created
// switched off, does not pull the tile to the clear colour before the board is cleared.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/Event.h"

namespace Brisvan {

class ThemeBase : public engine::Component {
public:
    bool IsReverse = false; // take the other theme's colour (an element on a patch of it)

    virtual void OnUpdateTheme() {}

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    struct ThemeTarget {
        engine::Color color;
        float duration;
    };
    // The palette colour this element asks for and the length of the change; nothing (with a
    // log line) when there is no theme manager.
    std::optional<ThemeTarget> DefaultTarget() const;
    std::optional<ThemeTarget> ClearTarget() const;

private:
    Event::Token subscription_ = 0;
};

} // namespace Brisvan
