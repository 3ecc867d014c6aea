// The sparkles around the title: every two seconds each one snaps back to nothing and they grow
// again in a staggered wave. Images that start growing late in the wave are cut off by the next
// one; that is the rhythm, not a fault.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace Brisvan {

class TitleEffect : public engine::Component {
public:
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kStaggerSeconds = 0.3f;
    static constexpr float kRepeatSeconds = 2.0f;

    std::vector<engine::Handle<engine::Image>> imgs; // taken by Init

    // Takes every active image on this object and its children, in hierarchy order, and shrinks
    // each to nothing at once.
    void Init();
    // Image i grows to full size over 1 s after i × 0.3 s.
    void ShowEffect();
    void RepeatEffect();
    // A wave at once and then every 2 s for as long as the component lives. A second call
    // replaces the first repetition rather than adding another.
    void Show();

private:
    engine::CallId repeat_ = 0;
};

} // namespace Brisvan
