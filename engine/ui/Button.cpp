#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A handler may add handlers or destroy the button: walk a copy.
    const std::vector<Handler> handlers = handlers_;
    for (const auto& h : handlers)
        if (h) h();
}

} // namespace engine
