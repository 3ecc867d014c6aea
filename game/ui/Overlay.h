// The full-screen dimming picture behind a modal panel. While shown (and until its fade-out has
// ended) it catches every touch, so nothing behind it can be pressed.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace Brisvan {

class Overlay : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float kFadeSeconds = 0.2f;

    float targetAlpha = 240; // of 255
    engine::Handle<engine::Image> img;

    // Fades in to targetAlpha / 255; a Show during a fade-out stops it, so its completion never runs.
    void Show(Callback doneCallback);
    // `init`: at once, without running doneCallback. Otherwise a fade-out that stops catching
    // touches, then runs doneCallback, when it ends.
    void Hide(bool init, Callback doneCallback);

protected:
    void Awake() override;
};

} // namespace Brisvan
