// Where an element sits when the screen is wider than tall: its upright placement, taken as it
// was built, and its sideways one, put back in turn each time the screen turns. The sideways
// layout keeps every size (the canvas turns its reference instead of shrinking) and moves the
// bars beside the board.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class RectTransform;
} // namespace engine

namespace Brisvan {

class SidewaysPlacement : public engine::Component {
public:
    struct Spot {
        engine::Vec2 anchorMin, anchorMax, pivot, position, size;
    };
    // Whether the two spots differ in size: only then is the size set when the screen turns, so an
    // element that sizes itself for the screen's scale keeps its own.
    bool resizes = false;
    // Takes the two spots and applies the one for the screen as it is now.
    void Set(const Spot& uprightSpot, const Spot& sidewaysSpot);
    // Applies the placement for the screen as it is now, when it has changed.
    void Apply();
    const Spot& Upright() const { return upright_; }
    bool HasSpots() const { return set_; }

protected:
    void OnEnable() override { Apply(); }
    void Update() override;

private:
    Spot upright_{}, sideways_{};
    bool set_ = false;
    std::optional<bool> applied_; // sideways or not, as last applied
};

namespace Ui {
// Gives `o` (already placed upright) a sideways spot: anchored at `anchor`, at `position` from it,
// the same pivot, and `size` when given. Applied at once for the screen as it is.
SidewaysPlacement* Sideways(engine::Object* o, engine::Vec2 anchor, engine::Vec2 position,
                            std::optional<engine::Vec2> size = std::nullopt);
// Whether the runtime's screen is wider than tall.
bool ScreenIsSideways(const engine::Object& o);
} // namespace Ui

} // namespace Brisvan
