// Turns SDL's pointer events into the engine's: the mouse on a desktop, fingers in touch mode (a
// touch screen, or `--touch`, where the mouse arrives as a finger too), with positions moved into
// the game's view; and the few keys the game reads.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "engine/input/Input.h"
#include "platform/common/ViewFit.h"

namespace platform {

class PointerInput {
public:
    explicit PointerInput(bool touchMode) : touchMode_(touchMode) {}

    bool TouchMode() const { return touchMode_; }
    // Call at start and whenever the window's size changes.
    void SetGeometry(const WindowGeometry& geometry) { geometry_ = geometry; }
    const WindowGeometry& Geometry() const { return geometry_; }

    // The engine's event for one SDL event; nothing for events that are not pointer input, for
    // buttons other than the left one, and for the kind the current mode does not read.
    std::optional<engine::PointerEvent> Translate(const SDL_Event& event);

    // The engine's key for a key press; nothing for releases, auto-repeats and unread keys.
    static std::optional<engine::Key> TranslateKey(const SDL_Event& event);

private:
    std::optional<engine::PointerEvent> Mouse(const SDL_Event& event) const;
    std::optional<engine::PointerEvent> Finger(const SDL_TouchFingerEvent& finger);
    // Small, stable finger numbers (SDL's are 64-bit and device-specific), freed on release.
    int FingerNumber(SDL_TouchID touch, SDL_FingerID finger, bool release);

    bool touchMode_;
    WindowGeometry geometry_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

} // namespace platform
