// A button: clicks when the pointer is released over the element it was pressed on, and runs
// every handler added to it, in the order they were added.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Button : public Component {
public:
    using Handler = std::function<void()>;

    bool interactable = true;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t ListenerCount() const { return handlers_.size(); }
    // Runs the handlers now, as a click does.
    void Click();
    bool IsPressed() const { return pressed_; }

protected:
    // A press does not survive the button going inactive, even if it comes back before release.
    void OnDisable() override { pressed_ = false; }

private:
    friend class EventSystem;
    std::vector<Handler> handlers_;
    bool pressed_ = false;
};

} // namespace engine
