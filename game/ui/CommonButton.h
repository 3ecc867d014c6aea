// What every UI button of the game shares: its click plays the button sound (under the sound
// switch), before any handler added later.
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
    // Adds a further click handler that runs `callback` when it is set; earlier handlers, the
    // sound among them, stay and run first.
    void UpdateListner(std::function<void()> callback);

protected:
    void Awake() override;

    // The UI button on the same object, taken when the component is created.
    engine::Handle<engine::Button> button;

private:
    // Takes the button and adds the sound handler, once.
    void Bind();
    bool bound_ = false;
};

} // namespace Brisvan
