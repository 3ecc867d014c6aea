// The sparkles around the title: every two seconds each one snaps back to nothing and they grow
// again in a staggered wave. Images that start growing late in the wave are cut off by the next
// one; that is the rhythm, not a fault. After two waves the last one runs to its end and the
// sparkles rest at full size, so the title costs nothing while it waits; a touch starts them again.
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
    static constexpr int kWaves = 2; // then rest until the next touch

    std::vector<engine::Handle<engine::Image>> imgs; // taken by Init

    // Takes every active image on this object and its children, in hierarchy order, and shrinks
    // each to nothing at once.
    void Init();
    // Image i grows to full size over 1 s after i × 0.3 s.
    void ShowEffect();
    void RepeatEffect();
    // A wave at once and then every 2 s, kWaves in all. A second call starts the count again
    // rather than adding another repetition.
    void Show();
    // Whether no further wave is due: the last one is running or over, or none has begun.
    bool Resting() const { return repeat_ == 0; }

    // A press anywhere while the sparkles rest, once they have been shown, starts them again.
    void Update() override;

private:
    void NextWave(int left);

    engine::CallId repeat_ = 0;
    bool shown_ = false;
};

} // namespace Brisvan
