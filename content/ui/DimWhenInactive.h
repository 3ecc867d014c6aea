// The look of a button that would do nothing now: its disc and icon at 40 % alpha while the
// button is not interactable, full again when it is. The screen decides when; this only shows it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Object;
} // namespace engine

namespace Brisvan {

class DimWhenInactive : public engine::Component {
public:
    static constexpr float kDimmedAlpha = 0.4f;

    // Adds the look to a button built by IconButtonTemplate (its "Body" and "Body/Icon").
    static DimWhenInactive* Attach(engine::Object& buttonRoot);

    engine::Handle<engine::Button> button;
    std::vector<engine::Handle<engine::Image>> images;

protected:
    void Update() override;
};

} // namespace Brisvan
