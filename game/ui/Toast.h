// A short notice near the bottom of the screen (the share button's "copied" on a device that
// shares through the clipboard): it fades in, stays a moment and fades out. A second notice while
// one is up takes its place and starts the stay again. It never catches a press, so whatever is
// under it keeps working.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/Instance.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Brisvan {

class Toast : public engine::Component, public SingleInstance<Toast, Lifetime::KeptAlive> {
public:
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.3f;

    // Scene data: the pill and its label. Both stay active and are faded by their alpha, so they
    // follow the theme while hidden as well.
    engine::Handle<engine::Image> panel;
    engine::Handle<engine::Text> text;
    float panelAlpha = 1; // the pill's alpha when fully shown

    // `message` is already localised.
    void Show(std::string message);
    // From Show until its fade-out has ended.
    bool IsShowing() const { return showing_; }
    // The notice on screen; empty when none is.
    std::string Message() const;
    // 0 hidden .. 1 fully shown.
    float Visibility() const { return visibility_; }

protected:
    void Awake() override { Apply(0); }

private:
    void Apply(float visibility);

    float visibility_ = 0;
    bool showing_ = false;
};

} // namespace Brisvan
