// The look of a button that would do nothing now: its disc at the palette's quiet alpha while the
// button is not interactable, full again when it is. The icon keeps the paper's colour at full, so
// it stands off the faded disc as far as the disc stands off the page. The screen decides when;
// this only shows it.
#pragma once

#include <vector>

#include "content/Palette.h"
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
    static constexpr float kDimmedAlpha = Palette::QuietAlpha;

    // Adds the look to a button built by IconButtonTemplate (its "Body").
    static DimWhenInactive* Attach(engine::Object& buttonRoot);

    engine::Handle<engine::Button> button;
    std::vector<engine::Handle<engine::Image>> images;

protected:
    void Update() override;
};

} // namespace Brisvan
