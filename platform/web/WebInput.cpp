/*
 * Turns the browser's touch, mouse, key and wheel events into the engine's input. The constructor
 * registers static callbacks with this object as their data; each finds the object again,
 * translates the event and pushes the result to input_. Pointer positions go through ToScreen and
 * so depend on the latest geometry. A callback returns true to keep the browser from its own
 * action, and false to leave the event to the page.
 */
#include "platform/web/WebInput.h"

#include <optional>
#include <string_view>

namespace platform {

WebInput::WebInput(const char* canvas, engine::Input& input) : canvas_(canvas), input_(input) {
    // The callbacks keep this address, so the object must not move while they are registered.
    emscripten_set_touchstart_callback(canvas_, this, true, OnTouch);
    emscripten_set_touchmove_callback(canvas_, this, true, OnTouch);
    emscripten_set_touchend_callback(canvas_, this, true, OnTouch);
    emscripten_set_touchcancel_callback(canvas_, this, true, OnTouch);
    emscripten_set_mousedown_callback(canvas_, this, true, OnMouse);
    emscripten_set_mousemove_callback(canvas_, this, true, OnMouse);
    // Released outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_wheel_callback(canvas_, this, true, OnWheel);
}

WebInput::~WebInput() {
    // A null callback removes the one set before. Each must name the target used in the
    // constructor, or an event could still arrive with a dead object.
    emscripten_set_touchstart_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_wheel_callback(canvas_, nullptr, true, nullptr);
}

namespace {

// The names are the characters a key produces, so Shift or Caps Lock turns "n" into "N" and
// letters are matched in both cases. Nothing is returned for a key the game does not use.
std::optional<engine::Key> KeyNamed(std::string_view key) {
    using engine::Key;
    if (key == "ArrowLeft") return Key::Left;
    if (key == "ArrowRight") return Key::Right;
    if (key == "ArrowUp") return Key::Up;
    if (key == "ArrowDown") return Key::Down;
    if (key == " ") return Key::Space;
    if (key == "Enter") return Key::Enter;
    if (key == "Escape") return Key::Escape;
    if (key == "n" || key == "N") return Key::N;
    if (key == "p" || key == "P") return Key::P;
    if (key == "r" || key == "R") return Key::R;
    if (key == "z" || key == "Z") return Key::Z;
    if (key == "Backspace") return Key::Backspace;
    if (key == "h" || key == "H") return Key::H;
    if (key == "l" || key == "L") return Key::L;
    return std::nullopt;
}

} // namespace

engine::Vec2 WebInput::ToScreen(long cssX, long cssY) const {
    return WindowToScreen(geometry_, {static_cast<float>(cssX), static_cast<float>(cssY)});
}

// The browser's identifiers can be any number, so each is given a small one for as long as its
// finger is down. Identifier 7 as the first touch gets 0 and keeps it through its moves.
int WebInput::FingerNumber(long identifier, bool release) {
    auto it = fingers_.find(identifier);
    int number = 0;
    if (it != fingers_.end()) {
        number = it->second;
    } else {
        for (const auto& [id, n] : fingers_)
            if (n == number) ++number; // the map is small; numbers stay in order of use
        it = fingers_.emplace(identifier, number).first;
    }
    // Erased only after the number is read, so the release carries the same number as the press. A
    // release never seen before is entered and removed at once.
    if (release) fingers_.erase(it);
    return number;
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* self = static_cast<WebInput*>(data);
    using Kind = engine::PointerEvent::Kind;
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::TouchDown
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::TouchMove
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::TouchUp
                                                           : Kind::TouchCancel;
    const bool release = kind == Kind::TouchUp || kind == Kind::TouchCancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that did nothing in this event. Without this check, lifting
        // one finger would send a release for the others still down.
        if (!t.isChanged) continue;
        engine::PointerEvent e;
        e.kind = kind;
        e.position = self->ToScreen(t.targetX, t.targetY);
        e.finger = self->FingerNumber(t.identifier, release);
        self->input_.Push(e);
    }
    // This also stops the mouse events a browser imitates after a touch, which would reach OnMouse
    // as a second press.
    return true;
}

EM_BOOL WebInput::OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    // With a modifier the key is the browser's (a reload, a new tab), not the game's.
    if (event->ctrlKey || event->altKey || event->metaKey) return false;
    const std::optional<engine::Key> key = KeyNamed(event->key);
    // An unknown key is left to the browser.
    if (!key) return false;
    // A held key repeats; the game turns one tile a press, not one a repeat.
    if (!event->repeat) static_cast<WebInput*>(data)->input_.PushKeyDown(*key);
    return true; // neither scrolls the page (arrows, space)
}

EM_BOOL WebInput::OnWheel(int, const EmscriptenWheelEvent* event, void* data) {
    // The browser gives pixels, lines or pages; a notch is about a line, or a hundred pixels.
    double notches = -event->deltaY;
    // The sign is turned so that scrolling up is positive. Down by 120 pixels gives -1.2, up by 3
    // lines gives 1, and down by one page gives -3.
    if (event->deltaMode == DOM_DELTA_PIXEL) notches /= 100;
    else if (event->deltaMode == DOM_DELTA_LINE) notches /= 3;
    else notches *= 3;
    static_cast<WebInput*>(data)->input_.PushWheel(static_cast<float>(notches));
    return true; // the page itself does not scroll
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* self = static_cast<WebInput*>(data);
    // Only the main button presses. Moves pass whatever the field holds, as it names no pressed
    // button for them.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    using Kind = engine::PointerEvent::Kind;
    engine::PointerEvent e;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        e.kind = Kind::MouseDown;
        self->mouseDown_ = true;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // The window hears each release, also of presses that began outside the canvas. Those are
        // dropped, so the game gets no release without its press.
        if (!self->mouseDown_) return false;
        e.kind = Kind::MouseUp;
        self->mouseDown_ = false;
    } else {
        e.kind = Kind::MouseMove;
    }
    e.position = self->ToScreen(event->targetX, event->targetY);
    self->input_.Push(e);
    // Moves are pushed whether or not the button is held, and the browser still handles them as
    // usual.
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

} // namespace platform
