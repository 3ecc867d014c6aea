/*
 * Replays queued raw events into the state that callers read for one frame. BeginFrame first
 * retires the last frame's presses, releases and ended touches, then takes events from the front
 * of each queue until one would change the same button, finger or key twice. Mouse and touch
 * events share a queue, so a waiting event of either kind holds back the other; keys queue apart.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    pressed_ = released_ = false;
    wheel_ = wheelQueued_;
    wheelQueued_ = 0;
    changedFingers_.clear();
    // Ended touches stay listed for the frame that reports them. They must go before the reset
    // below, which would turn them into resting fingers.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;

    // Stop at the first event that would be a second change of the same button or finger in
    // this frame; it and everything after it wait for the next frame, in order.
    while (!queue_.empty()) {
        const PointerEvent& e = queue_.front();
        const bool isMouse = e.kind == PointerEvent::Kind::MouseDown || e.kind == PointerEvent::Kind::MouseUp ||
                             e.kind == PointerEvent::Kind::MouseMove;
        // Popping comes last because e refers to the queue's front.
        if (!(isMouse ? ApplyMouse(e) : ApplyTouch(e))) break;
        queue_.pop_front();
    }

    // Keys as the buttons: the first repeat of a key already down this frame waits, with the rest.
    keysDown_.fill(false);
    while (!keyQueue_.empty()) {
        const int i = static_cast<int>(keyQueue_.front());
        if (i < 0 || i >= kKeyCount) {
            keyQueue_.pop_front();
            continue;
        }
        auto& down = keysDown_[static_cast<std::size_t>(i)];
        if (down) break;
        down = true;
        keyQueue_.pop_front();
    }
}

// True means the event is used up, even if it changed nothing; false leaves it queued. When a down
// and an up arrive together, pressed_ holds the up back until the next frame clears it.
bool Input::ApplyMouse(const PointerEvent& e) {
    switch (e.kind) {
    case PointerEvent::Kind::MouseDown:
        if (pressed_ || released_) return false;
        if (held_) return true; // already down: nothing changes
        mouse_ = e.position;
        held_ = pressed_ = true;
        return true;
    case PointerEvent::Kind::MouseUp:
        if (pressed_ || released_) return false;
        if (!held_) return true;
        mouse_ = e.position;
        held_ = false;
        released_ = true;
        return true;
    default:
        mouse_ = e.position;
        return true;
    }
}

bool Input::ApplyTouch(const PointerEvent& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    const bool changed = std::find(changedFingers_.begin(), changedFingers_.end(), e.finger) != changedFingers_.end();
    switch (e.kind) {
    case PointerEvent::Kind::TouchDown:
        // Tested before the duplicate check: a finger that ended this frame is still listed, so
        // its new press would otherwise be dropped.
        if (changed) return false;
        if (it != touches_.end()) return true;
        touches_.push_back({e.finger, TouchPhase::Began, e.position});
        changedFingers_.push_back(e.finger);
        return true;
    case PointerEvent::Kind::TouchMove:
        if (it == touches_.end()) return true;
        if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return false;
        // Began survives a move in the same frame, so the press is still seen.
        if (it->phase == TouchPhase::Stationary && !(it->position == e.position)) it->phase = TouchPhase::Moved;
        it->position = e.position;
        return true;
    case PointerEvent::Kind::TouchUp:
    case PointerEvent::Kind::TouchCancel:
        if (changed) return false;
        if (it == touches_.end()) return true;
        it->phase = e.kind == PointerEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        it->position = e.position;
        changedFingers_.push_back(e.finger);
        return true;
    default:
        return true;
    }
}

} // namespace engine
