// The base of the themed elements: while active, it follows the theme-changed event; on its first
// run it updates once, so a new element eases from its scene colour into the palette. The first run
// (not creation) waits until the element is enabled, so a tile's clear-colour element, created
// switched off, does not pull the tile to the clear colour before the board is cleared.
// An element that was hidden while the theme changed takes the current theme the moment it is
// shown again (red, green and blue at once; its alpha stays whatever its own fades make it), so
// nothing appears in the old theme's colours.
#pragma once

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/Event.h"

namespace Brisvan {

class ThemeBase : public engine::Component {
public:
    bool IsReverse = false; // take the other theme's colour (an element on a patch of it)
    // The share of the clear colour of the theme in force mixed into the default colour (0: none):
    // a tile of a closed shape leans toward the clear colour, and keeps leaning in either theme.
    float ClearShare = 0;

    virtual void OnUpdateTheme() {}

    struct ThemeTarget {
        engine::Color color;
        float duration; // 0: set at once (an element catching up as it is shown)
    };

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The palette colour this element asks for and the length of the change; nothing (with a
    // log line) when there is no theme manager, and nothing when a catch-up finds the element
    // already on the colour it asks for.
    std::optional<ThemeTarget> DefaultTarget();
    std::optional<ThemeTarget> ClearTarget();
    std::optional<ThemeTarget> AlertTarget();
    // The change an update began (none when it set the colour at once), so a catch-up can stop
    // it should it still run towards an older theme's colour.
    void Track(engine::Tween tween) {
        if (tween.Id() != 0) change_ = tween;
    }

private:
    std::optional<ThemeTarget> Target(engine::Color palette, float duration);
    // Shown again: the colour asked for now, if it is not the one the last update went to.
    void CatchUp();

    Event::Token subscription_ = 0;
    std::optional<engine::Color> asked_; // where the last update sent the element
    bool catchingUp_ = false;
    engine::Tween change_;
};

} // namespace Brisvan
