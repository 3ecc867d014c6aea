/*
 * Fades one image between alpha 0 and 1 and keeps its touch catching in step. Show catches touches
 * first and then fades, while Hide fades first and releases them last, so a half-covered screen
 * takes no presses. LoadSceneCovered makes the scene load Show's callback. Nothing here uncovers
 * the screen by itself: the scene that was loaded has to call Hide.
 */
#include "game/screens/TransitionController.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "game/settings/ThemeManager.h"

namespace Brisvan {

engine::Color TransitionController::Target(const engine::Image& cover, float alpha) const {
    const engine::Color colour = WithInstanceOr<ThemeManager>(
        cover.color, [](ThemeManager& theme) { return theme.GetDefaultColor(false); });
    return colour.WithAlpha(alpha);
}

void TransitionController::GoOnWithoutCover(bool init, const char* operation, const Callback& callback) {
    if (init) return; // the instant forms never run a callback
    engine::Log::Warning(std::string("TransitionController: no cover image; ") + operation +
                         " goes on without the fade");
    if (callback) callback();
}

void TransitionController::Show(bool init, Callback callback) {
    engine::Image* cover = transition.Get();
    if (!cover) return GoOnWithoutCover(init, "Show", callback);
    const engine::Color target = Target(*cover, 1);
    if (init) {
        cover->color = target;
    } else {
        // A fade already running is left alone: both run, each with its own callback.
        engine::ColorTo(*cover, target, kFadeSeconds).OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
    }
    EnableRayCast(true); // at once, before the cover is visible
}

void TransitionController::Hide(bool init, Callback callback) {
    engine::Image* cover = transition.Get();
    if (!cover) return GoOnWithoutCover(init, "Hide", callback);
    const engine::Color target = Target(*cover, 0);
    if (init) {
        cover->color = target;
        EnableRayCast(false);
        return;
    }
    // Touches stay caught until the screen is fully uncovered; the caller's step comes after.
    engine::ColorTo(*cover, target, kFadeSeconds)
        .OnComplete([image = transition, callback = std::move(callback)] {
            // The image is looked up again when the fade ends, since it may be gone by then; the
            // callback does not depend on it.
            if (engine::Image* c = image.Get()) c->raycastTarget = false;
            if (callback) callback();
        });
}

void TransitionController::EnableRayCast(bool value) {
    if (engine::Image* cover = transition.Get()) cover->raycastTarget = value;
}

// Leaves the screen opaque and catching touches until the first Hide, such as the one in
// SplashController::Start.
void TransitionController::Initialize() {
    Show(true, nullptr);
}

void TransitionController::LoadSceneCovered(std::string scene) {
    // The lambda owns the scene name because it may run 0.3 s after this call has returned; the
    // runtime is looked up at that moment too.
    auto load = [scene = std::move(scene)] {
        if (engine::Runtime* rt = engine::Runtime::Current()) rt->LoadScene(scene);
    };
    if (TransitionController* cover = Instance())
        cover->Show(false, std::move(load));
    else
        load();
}

} // namespace Brisvan
