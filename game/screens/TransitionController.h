// The full-screen cover every screen change and level load happens behind: it fades in and out in
// the theme's background colour and swallows touches meanwhile. Kept alive across scene loads.
#pragma once

#include <string>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Instance.h"

namespace engine {
class Image;
}

namespace Brisvan {

class TransitionController : public engine::Component,
                             public SingleInstance<TransitionController, Lifetime::KeptAlive> {
public:
    using Callback = std::function<void()>;

    static constexpr float kFadeSeconds = 0.3f;

    // Scene data: the cover, a UI image over the whole screen above everything else. Only its
    // colour and its touch catching are ever changed.
    engine::Handle<engine::Image> transition;

    // Covers the screen: at once (`init`, the callback is not run) or over 0.3 s, then the
    // callback. Touches are caught from the call on.
    void Show(bool init, Callback callback);
    // Uncovers the screen: at once (`init`, the callback is not run) or over 0.3 s; touches stay
    // caught until the fade has ended, then the callback runs.
    void Hide(bool init, Callback callback);
    // Whether the cover catches touches; nothing without a cover image.
    void EnableRayCast(bool value);
    // Show(true, none).
    void Initialize();

    // Covers the screen over 0.3 s, then loads `scene` behind the cover; with no transition
    // controller the scene loads at once.
    static void LoadSceneCovered(std::string scene);

private:
    // The theme's background colour now, with this alpha; the cover's own colour when there is
    // no theme manager.
    engine::Color Target(const engine::Image& cover, float alpha) const;
    // A cover image is missing: the animated forms log and go on at once, so a screen change never
    // waits for a fade that cannot happen.
    static void GoOnWithoutCover(bool init, const char* operation, const Callback& callback);
};

} // namespace Brisvan
