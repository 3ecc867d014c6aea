// The pressed look of a button: the element this sits on shrinks to 0.95 while the button above
// it is held, and comes back when it is let go. It sits on the button's body, not on the button,
// so a screen's own pop-in of the button's scale is left alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

namespace Brisvan {

class PressScale : public engine::Component {
public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kSeconds = 0.08f;

    engine::Handle<engine::Button> button; // the button that is pressed (set by the template)

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

} // namespace Brisvan
