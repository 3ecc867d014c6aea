// The pointer input of one frame: touches with phases on touch platforms, the mouse elsewhere.
// Backends push raw events at any time; the runtime turns them into the frame's state at the
// start of each frame. A press and its release that arrive within one frame are reported in two
// consecutive frames, so a quick click is never lost. Screen positions are pixels from the
// lower-left corner, y up.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// The keys the desktop reads, beyond the pointer.
enum class Key { Left, Right, Up, Down, Space, Enter, Escape, N, P, R, Z, Backspace, H, L };
inline constexpr int kKeyCount = 14;

// Every key by the name the driver's `key` command, --help and the manual give it.
struct KeyName {
    const char* name;
    Key key;
};
inline constexpr KeyName kKeyNames[kKeyCount] = {
    {"Left", Key::Left},   {"Right", Key::Right}, {"Up", Key::Up},         {"Down", Key::Down},
    {"Space", Key::Space}, {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"N", Key::N},
    {"P", Key::P},         {"R", Key::R},         {"Z", Key::Z},           {"Backspace", Key::Backspace},
    {"H", Key::H},         {"L", Key::L}};

struct PointerEvent {
    enum class Kind { MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, TouchCancel };
    Kind kind = Kind::MouseMove;
    Vec2 position;
    int finger = 0;
};

class Input {
public:
    void Push(const PointerEvent& event) { queue_.push_back(event); }
    // A key went down. Each key changes once a frame: a repeat within the frame waits for the next.
    void PushKeyDown(Key key) { keyQueue_.push_back(key); }
    // The mouse wheel turned by `notches` (positive away from the player, as to scroll up); what
    // arrives between two frames adds up.
    void PushWheel(float notches) { wheelQueued_ += notches; }
    // Consumes the queued events that belong to this frame.
    void BeginFrame();
    bool HasPending() const { return !queue_.empty() || !keyQueue_.empty() || wheelQueued_ != 0; }

    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Callers check TouchCount first; an index out of range reads a resting touch, not a crash.
    const Touch& GetTouch(int index) const {
        static const Touch none{-1, TouchPhase::Stationary, {}};
        return index >= 0 && index < TouchCount() ? touches_[static_cast<std::size_t>(index)] : none;
    }

    Vec2 MousePosition() const { return mouse_; }
    // Only the left button (0) exists.
    bool GetMouseButtonDown(int button) const { return button == 0 && pressed_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && released_; }
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    // The mouse button or a finger went down this frame, anywhere.
    bool AnyPressBegan() const {
        if (pressed_) return true;
        for (const Touch& t : touches_)
            if (t.phase == TouchPhase::Began) return true;
        return false;
    }

    // The key went down this frame.
    bool GetKeyDown(Key key) const {
        const int i = static_cast<int>(key);
        return i >= 0 && i < kKeyCount && keysDown_[static_cast<std::size_t>(i)];
    }

    // The wheel's notches this frame (0 when it did not turn).
    float WheelDelta() const { return wheel_; }

private:
    bool ApplyMouse(const PointerEvent& e);
    bool ApplyTouch(const PointerEvent& e);

    std::deque<PointerEvent> queue_;
    std::deque<Key> keyQueue_;
    std::array<bool, kKeyCount> keysDown_{};
    std::vector<Touch> touches_;
    std::vector<int> changedFingers_; // fingers that began or ended this frame
    Vec2 mouse_;
    bool held_ = false, pressed_ = false, released_ = false;
    float wheelQueued_ = 0, wheel_ = 0;
};

} // namespace engine
