/*
 * Turns SDL mouse, finger and key events into the engine's, with an empty result for those the
 * game does not read. Translate chooses Mouse or Finger by the mode, and both convert positions
 * with the stored geometry, which must therefore be current before events are handled. Finger also
 * changes state: FingerNumber remembers the fingers that are down until their release arrives.
 */
#include "platform/sdl/PointerInput.h"

#include <algorithm>

namespace platform {

using Kind = engine::PointerEvent::Kind;

std::optional<engine::PointerEvent> PointerInput::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return touchMode_ ? std::nullopt : Mouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // Off touch mode SDL hands a touch on as the mouse as well; reading both would tap twice.
        return touchMode_ ? Finger(event.tfinger) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<engine::PointerEvent> PointerInput::Mouse(const SDL_Event& event) const {
    engine::PointerEvent out;
    if (event.type == SDL_MOUSEMOTION) {
        // Movement is reported whether or not a button is held.
        out.kind = Kind::MouseMove;
        out.position = WindowToScreen(
            geometry_, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        return out;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
    out.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
    out.position =
        WindowToScreen(geometry_, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    return out;
}

std::optional<engine::PointerEvent> PointerInput::Finger(const SDL_TouchFingerEvent& finger) {
    engine::PointerEvent out;
    out.kind = finger.type == SDL_FINGERDOWN ? Kind::TouchDown
               : finger.type == SDL_FINGERUP ? Kind::TouchUp
                                             : Kind::TouchMove;
    // Fingers come normalised over the window.
    out.position =
        WindowToScreen(geometry_, {finger.x * geometry_.windowSize.x, finger.y * geometry_.windowSize.y});
    // The release flag frees the number only after it has been read, so the TouchUp event still
    // carries it.
    out.finger = FingerNumber(finger.touchId, finger.fingerId, finger.type == SDL_FINGERUP);
    return out;
}

std::optional<engine::Key> PointerInput::TranslateKey(const SDL_Event& event) {
    // A held key repeats; the game turns one tile a press, not one a repeat.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return std::nullopt;
    using engine::Key;
    // These are key codes, not physical positions, so the letters follow the user's keyboard
    // layout.
    switch (event.key.keysym.sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_n: return Key::N;
    case SDLK_p: return Key::P;
    case SDLK_r: return Key::R;
    case SDLK_z:
        return Key::Z;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_h:
        return Key::H;
    case SDLK_l:
        return Key::L;
    default: return std::nullopt;
    }
}

// Gives a new finger the lowest number not in use. With two fingers down as 0 and 1, lifting the
// first frees 0; the second stays 1, and the next finger to land becomes 0.
int PointerInput::FingerNumber(SDL_TouchID touch, SDL_FingerID finger, bool release) {
    const auto key = std::make_pair(touch, finger);
    int number = 0;
    if (auto it = fingers_.find(key); it != fingers_.end()) {
        number = it->second;
    } else {
        while (
            std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == number; }))
            ++number;
        // A finger first seen by a move or a release gets a number too; on a release it is dropped
        // again at once.
        fingers_.emplace(key, number);
    }
    if (release) fingers_.erase(key);
    return number;
}

} // namespace platform
