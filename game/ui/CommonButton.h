// Gives a UI button the game's click sound (which obeys the sound switch), and lets callers add
// further click handlers after it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

namespace Brisvan {

class CommonButton : public engine::Component {
public:
    engine::Handle<engine::Button> button; // the button on the same object, taken when created

    // Adds a handler that runs `callback` when it is set; the earlier handlers stay.
    void UpdateListner(std::function<void()> callback);

protected:
    void Awake() override;
};

} // namespace Brisvan
